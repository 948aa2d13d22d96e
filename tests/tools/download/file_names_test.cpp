/*
 * Tests how names from elsewhere become names that can be used on disk, in the order a download
 * needs them. A name is first cleaned and cut, then made distinct from those already handed out,
 * then joined to a folder only if the result stays inside it, and a finished file is last moved to
 * a name nobody holds. The tests of text compare strings alone; those of folders build real files
 * and links in a temporary directory that is removed with its object.
 */
#include "tools/file_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString repeated(const QString& text, int times) {
    QString out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Encoding to UTF-8 puts a substitute in place of half a pair, so only text without one survives
// the round trip unchanged.
bool hasLoneSurrogate(const QString& text) { return QString::fromUtf8(text.toUtf8()) != text; }

struct CutCase {
    const char* what;
    QString given;
    QString local;
};

TEST(FileNamesTest, CharactersNoFileSystemKeepsApartBecomeUnderscores) {
    const char16_t lone[] = {u'a', 0xd800, u'b'};
    const CutCase cases[] = {
        {"a lone surrogate", QString::fromUtf16(lone, 3), QStringLiteral("a_b")},
        {"a format character beyond the basic plane", QString::fromUcs4(U"a\U000E0001b.pdf"), QStringLiteral("a_b.pdf")},
        {"a pair is kept", QString::fromUcs4(U"\U0001F600.pdf"), QString::fromUcs4(U"\U0001F600.pdf")},
    };
    for (const auto& c : cases) EXPECT_EQ(file_names::safeFileName(c.given), c.local) << c.what;
}

TEST(FileNamesTest, LongNamesAreCutToWholeCharactersThatBothSystemsTake) {
    const QString ext = QStringLiteral(".pdf");
    const QString emoji = repeated(QString::fromUcs4(U"\U0001F600"), 10);
    // Two limits apply, 180 UTF-16 units and 200 bytes of UTF-8, and the ending counts towards
    // both. 65 Chinese characters take 195 bytes, 199 with ".pdf"; one more would make 202. After
    // 175 letters and ".pdf" one unit is left, too few for an emoji's two, so the whole pair goes.
    // In the last case the text after the dot is not kept as an ending.
    const CutCase cases[] = {
        // 180 UTF-16 units would be 540 bytes in UTF-8, past Linux's 255.
        {"Chinese", repeated(QStringLiteral("学"), 300) + ext, repeated(QStringLiteral("学"), 65) + ext},
        {"a pair at the cut", repeated(QStringLiteral("a"), 175) + emoji + ext, repeated(QStringLiteral("a"), 175) + ext},
        {"ASCII", repeated(QStringLiteral("a"), 300) + ext, repeated(QStringLiteral("a"), 176) + ext},
        // Windows would open "aaa…" for "aaa….": the cut must not end in a dot.
        {"a dot at the cut", repeated(QStringLiteral("a"), 179) + QStringLiteral(". ") + repeated(QStringLiteral("b"), 20),
         repeated(QStringLiteral("a"), 179)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString local = file_names::safeFileName(c.given);
        EXPECT_EQ(local, c.local);
        EXPECT_FALSE(hasLoneSurrogate(local));
        EXPECT_LE(local.toUtf8().size(), 200);
        EXPECT_LE(local.size(), 180);
    }
}

TEST(FileNamesTest, NamesThatDifferOnlyInCaseOnSomeSystemGetTheirOwnNames) {
    struct CaseCase {
        const char* what;
        QString first, second, secondLocal;
    };
    const CaseCase cases[] = {
        // Windows upper-cases both sigmas to Σ.
        {"final sigma", QStringLiteral("ς.pdf"), QStringLiteral("σ.pdf"), QStringLiteral("σ (2).pdf")},
        // The long s folds and upper-cases to s / S.
        {"long s", QStringLiteral("ſ.pdf"), QStringLiteral("s.pdf"), QStringLiteral("s (2).pdf")},
        {"Kelvin sign", QStringLiteral("\u212a.pdf"), QStringLiteral("k.pdf"), QStringLiteral("k (2).pdf")},
        {"different letters", QStringLiteral("a.pdf"), QStringLiteral("b.pdf"), QStringLiteral("b.pdf")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh for each case, since it remembers the names it gave out and an earlier case's
        // would otherwise collide.
        file_names::LocalNames names;
        EXPECT_EQ(names.take(c.first), c.first);
        EXPECT_EQ(names.take(c.second), c.secondLocal);
    }
}

TEST(FileNamesTest, NamesCutToTheSameTextAreStillWrittenAsTwoFiles) {
    // Long names that differ only past the cut; the two emoji differ in
    // their first UTF-16 unit, which a cut through the pair would keep.
    const QString start = repeated(QStringLiteral("a"), 179);
    // Each name is 181 units long, one past the limit. Cut to whole characters, the first two both
    // become 179 letters and the last two both 180, so each pair needs a second name.
    const QStringList given = {start + QString::fromUcs4(U"\U0001F600"), start + QString::fromUcs4(U"\U0001F914"),
                               start + QStringLiteral("ax"), start + QStringLiteral("ay")};
    QTemporaryDir dir;
    file_names::LocalNames names;
    for (const QString& g : given) {
        const std::optional<QString> path = file_names::pathInside(dir.path(), names.take(g));
        ASSERT_TRUE(path);
        // Checked before writing because committing a QSaveFile silently replaces a file of the
        // same name. The commit below is also what makes this file visible to the next round's
        // check.
        ASSERT_FALSE(QFile::exists(*path)) << path->toStdString();
        QSaveFile file(*path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-");
        ASSERT_TRUE(file.commit());
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), given.size());
}

TEST(FileNamesTest, WhatIsAlreadyInTheFolderIsJudgedByTheEntryItself) {
    QTemporaryDir root;
    const QDir r(root.path());
    ASSERT_TRUE(r.mkpath(QStringLiteral("folder/sub")) && r.mkpath(QStringLiteral("outside")));
    const QString folder = r.filePath(QStringLiteral("folder"));
    const QDir f(folder);
    QFile(f.filePath(QStringLiteral("kept.pdf"))).open(QIODevice::WriteOnly);
    QFile(r.filePath(QStringLiteral("outside/secret.pdf"))).open(QIODevice::WriteOnly);
    // The target comes first and the link's own name second.
    ASSERT_TRUE(QFile::link(r.filePath(QStringLiteral("outside/secret.pdf")), f.filePath(QStringLiteral("out.pdf"))));
    ASSERT_TRUE(QFile::link(r.filePath(QStringLiteral("outside")), f.filePath(QStringLiteral("outdir"))));
    // Refused below although its target lies inside the folder: being a link is enough.
    ASSERT_TRUE(QFile::link(f.filePath(QStringLiteral("kept.pdf")), f.filePath(QStringLiteral("same.pdf"))));
    // QFile::exists follows links and reports false here, so an existence check alone would take
    // this name for a free one, and writing to it could create the target outside.
    ASSERT_TRUE(QFile::link(r.filePath(QStringLiteral("nowhere")), f.filePath(QStringLiteral("dangling.pdf"))));
    // The folder reached through a link of its own is still that folder.
    ASSERT_TRUE(QFile::link(folder, r.filePath(QStringLiteral("via"))));
    const QString via = r.filePath(QStringLiteral("via"));

    const struct {
        QString folder;
        QString name;
        bool accepted;
    } cases[] = {
        {folder, QStringLiteral("new.pdf"), true},
        {folder, QStringLiteral("kept.pdf"), true},
        {folder, QStringLiteral("sub"), true},
        {folder, QStringLiteral("out.pdf"), false},
        {folder, QStringLiteral("outdir"), false},
        {folder, QStringLiteral("outdir/secret.pdf"), false},
        {folder, QStringLiteral("same.pdf"), false},
        {folder, QStringLiteral("dangling.pdf"), false},
        {folder, QStringLiteral("sub/../kept.pdf"), true},
        {folder, QStringLiteral("./new.pdf"), true},
        {folder, QStringLiteral("."), false},
        {via, QStringLiteral("kept.pdf"), true},
        {via, QStringLiteral("out.pdf"), false},
        {r.filePath(QStringLiteral("not-yet")), QStringLiteral("new.pdf"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.folder + QLatin1Char(' ') + c.name).toStdString());
        const std::optional<QString> path = file_names::pathInside(c.folder, c.name);
        EXPECT_EQ(path.has_value(), c.accepted);
        // absolutePath does not resolve links, so a path asked for through "via" must still be
        // spelled with "via", and "sub/../kept.pdf" must come out directly in the folder.
        if (path) EXPECT_EQ(QFileInfo(*path).absolutePath(), QDir::cleanPath(c.folder));
    }
}

TEST(FileNamesTest, ANameHoldingANulIsRefused) {
    QTemporaryDir dir;
    EXPECT_FALSE(file_names::pathInside(dir.path(), QStringLiteral("a.pdf") + QChar(0) + QStringLiteral("/../../x")));
    // The name above also climbs out of the folder once its dots are resolved; this one has
    // nothing but the NUL to be refused for.
    EXPECT_FALSE(file_names::pathInside(dir.path(), QString(QChar(0))));
}

}

TEST(FileNamesTest, AFinishedFileTakesTheNextFreeNameAndNeverReplacesOne) {
    struct Case {
        QStringList there;
        QString name;
        QString expected;
    };
    const QList<Case> cases = {
        {{}, QStringLiteral("plan.pdf"), QStringLiteral("plan.pdf")},
        {{QStringLiteral("plan.pdf")}, QStringLiteral("plan.pdf"), QStringLiteral("plan (2).pdf")},
        {{QStringLiteral("plan.pdf"), QStringLiteral("plan (2).pdf")}, QStringLiteral("plan.pdf"), QStringLiteral("plan (3).pdf")},
        {{QStringLiteral("notes")}, QStringLiteral("notes"), QStringLiteral("notes (2)")},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        // Each file holds its own name as content, so the check at the end can tell if one was
        // overwritten.
        for (const QString& name : c.there) {
            QFile f(dir.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(name.toUtf8());
        }
        const QString part = dir.filePath(QStringLiteral(".part"));
        QFile p(part);
        ASSERT_TRUE(p.open(QIODevice::WriteOnly));
        p.write("new");
        // Closing flushes the text, and Windows does not rename a file that is still open this
        // way.
        p.close();
        EXPECT_EQ(file_names::moveToFreeName(part, dir.path(), c.name), c.expected) << c.expected.toStdString();
        // The file must be moved, not copied: the partial one may not stay behind.
        EXPECT_FALSE(QFile::exists(part));
        for (const QString& name : c.there) {
            QFile f(dir.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), name.toUtf8()) << name.toStdString();
        }
    }
}
