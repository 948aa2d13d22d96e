/*
 * Merges sample documents and small PDFs built on the spot, then reads the output back to compare
 * its pages with a pattern of source and blank pages. The cases cover where blank pages go, how
 * source pages are scaled, which sources are refused and how the output file is replaced. A
 * refused source must leave no trace in the pattern while the other sources keep their pages, so
 * these tests pair a bad source with good ones and check both the failure list and the merged
 * file. Tables of cases reuse one output path, so each merge there overwrites the one before.
 */
#include "merged_pdf_reader.h"
#include "pdf_file.h"
#include "service_double.h"
#include "support/test_paths.h"
#include "tools/pdf_merger_util.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>

namespace {

QString source(const QString& name) { return ServiceDouble::defaultDataDir() + QStringLiteral("/files/") + name; }

// A digit at the end of a name is the page count that the expected patterns build on: three pages
// give "CCC", two give "CC".
const QString kChinese3 = source(QStringLiteral("语文练习.pdf"));
const QString kEnglish3 = source(QStringLiteral("英语阅读.pdf"));
const QString kMath2 = source(QStringLiteral("math-exercise-2p.pdf"));
const QString kLandscape = source(QStringLiteral("landscape-a4.pdf"));
const QString kCard = source(QStringLiteral("单词卡片.pdf"));
const QString kBroken = source(QStringLiteral("损坏的文档.pdf"));

// gtest makes a new fixture for each test, so the folder and the files in it last for one test.
class PdfMergeTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString output() const { return dir.filePath(QStringLiteral("合并后文档.pdf")); }
    // Returns the full path, ready to be merged. The file is closed when the function returns, so
    // its bytes are on disk before a merge opens it.
    QString write(const char* name, const QByteArray& bytes) const {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
};

struct PatternCase {
    const char* what;
    QStringList paths;
    const char* pattern;
};

// An odd document is followed by a blank page unless the first position of its path is the last in
// the list. In the list of 3, 2 and 3 pages the last entry is the same path as the first, so its
// first position is 0 and the file ends with a blank. Two different documents of 3 pages end
// without one.
TEST_F(PdfMergeTest, BlankPageFollowsOddDocumentsByTheirFirstPosition) {
    const PatternCase cases[] = {
        {"3 then 2", {kChinese3, kMath2}, "CCCBCC"},
        {"3 then 3", {kChinese3, kEnglish3}, "CCCBCCC"},
        {"a single 3", {kChinese3}, "CCC"},
        {"path listed first and last", {kChinese3, kMath2, kChinese3}, "CCCBCCCCCB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PdfMergeResult result = PdfMergerUtil::mergePdfs(c.paths, output());
        ASSERT_EQ(result.file, output());
        EXPECT_TRUE(result.failures.isEmpty());
        const auto pages = readMergedPdf(output());
        EXPECT_EQ(pagePattern(pages), QString::fromLatin1(c.pattern));
        // The count includes blank pages: "CCCBCC" is 6.
        EXPECT_EQ(result.pageCount, int(pages.size()));
        // Blank pages must have the A4 size too, not just those that show a source page.
        for (const auto& page : pages) {
            EXPECT_DOUBLE_EQ(page.width, 595);
            EXPECT_DOUBLE_EQ(page.height, 842);
        }
    }
}

struct PlacementCase {
    const char* what;
    QString path;
    double x, y, width, height;
};

TEST_F(PdfMergeTest, SourcePagesAreScaledToFitAndCentred) {
    const double landscapeScale = 595.0 / 842.0;
    const double cardScale = 595.0 / 300.0;
    const PlacementCase cases[] = {
        {"A4 portrait as it is", kChinese3, 0, 0, 595, 842},
        {"landscape shrunk", kLandscape, 0, (842 - 595 * landscapeScale) / 2, 595, 595 * landscapeScale},
        {"300 x 400 enlarged", kCard, 0, (842 - 400 * cardScale) / 2, 595, 400 * cardScale},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(PdfMergerUtil::mergePdfs({c.path}, output()).file.isEmpty());
        const auto pages = readMergedPdf(output());
        ASSERT_FALSE(pages.empty());
        // A blank page has no rectangle, and reading one that is not there is undefined, so the
        // test stops here.
        ASSERT_TRUE(pages[0].placed);
        const auto& r = *pages[0].placed;
        EXPECT_NEAR(r[0], c.x, 0.01);
        EXPECT_NEAR(r[1], c.y, 0.01);
        EXPECT_NEAR(r[2], c.width, 0.01);
        EXPECT_NEAR(r[3], c.height, 0.01);
    }
}

// The broken document stands between the two others: the blank page after the first must still be
// there, and neither a page nor a blank may stand for the broken one.
TEST_F(PdfMergeTest, AnUnreadableSourceIsReportedAndTheOthersStay) {
    const PdfMergeResult result = PdfMergerUtil::mergePdfs({kChinese3, kBroken, kMath2}, output());
    ASSERT_EQ(result.file, output());
    ASSERT_EQ(result.failures.size(), 1);
    EXPECT_EQ(result.failures[0].path, kBroken);
    EXPECT_FALSE(result.failures[0].message.isEmpty());
    // A file was written, yet the result is not ok: a caller that looks at the file alone would
    // miss the document left out.
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(pagePattern(readMergedPdf(output())), QStringLiteral("CCCBCC"));
}

// A document whose download went missing, or a folder in its place, would
// otherwise print as a job of fewer pages, or of none, reported done.
TEST_F(PdfMergeTest, APathThatIsNoReadableFileIsReportedAndTheOthersStay) {
    // Only the path is made; no file is ever written there.
    const QString missing = dir.filePath(QStringLiteral("missing.pdf"));
    // The folder bears the name of a PDF, so its extension does not give it away.
    const QString folder = dir.filePath(QStringLiteral("语文练习.pdf"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("语文练习.pdf")));
    // Positions count in the list as given, unreadable paths included. With the missing file last,
    // the document of 3 pages before it is not in the last position, so it still gets its blank:
    // "CC", "CCC" and "B".
    const struct {
        const char* what;
        QStringList paths;
        QString unreadable;
        const char* pattern;
    } cases[] = {
        {"a missing file last", {kMath2, kChinese3, missing}, missing, "CCCCCB"},
        {"a folder between two files", {kChinese3, folder, kMath2}, folder, "CCCBCC"},
        {"only a missing file", {missing}, missing, ""},
        {"only a folder", {folder}, folder, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PdfMergeResult result = PdfMergerUtil::mergePdfs(c.paths, output());
        // The file is written even when no source could be read. It is then a document without
        // pages, which reads back as an empty pattern.
        ASSERT_EQ(result.file, output());
        ASSERT_EQ(result.failures.size(), 1);
        EXPECT_EQ(result.failures[0].path, c.unreadable);
        EXPECT_FALSE(result.failures[0].message.isEmpty());
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(pagePattern(readMergedPdf(output())), QLatin1String(c.pattern));
        EXPECT_EQ(result.pageCount, int(qstrlen(c.pattern)));
    }
}

// These files have a correct cross-reference table, so what is wrong with them lies in the page
// tree alone. A source without pages must be reported rather than pass as a document of zero
// pages.
TEST_F(PdfMergeTest, ASourceThatGivesNoPageIsReportedAsUnreadable) {
    struct NoPageCase {
        const char* what;
        QByteArray bytes;
    };
    const NoPageCase cases[] = {
        {"an empty page tree", pdfFile({"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[]/Count 0>>"})},
        {"no page tree", pdfFile({"<</Type/Catalog>>"})},
        {"a page tree that is a number", pdfFile({"<</Type/Catalog/Pages 7>>"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString empty = write("empty.pdf", c.bytes);
        const PdfMergeResult result = PdfMergerUtil::mergePdfs({kChinese3, empty, kMath2}, output());
        ASSERT_EQ(result.file, output());
        ASSERT_EQ(result.failures.size(), 1);
        EXPECT_EQ(result.failures[0].path, empty);
        EXPECT_FALSE(result.failures[0].message.isEmpty());
        EXPECT_EQ(pagePattern(readMergedPdf(output())), QStringLiteral("CCCBCC"));
    }
}

TEST_F(PdfMergeTest, ASourceThatFailsHalfwayLeavesNoPageBehind) {
    // The second page's content is not the zlib data it says it is: qpdf
    // gives up on it only once the first page is in the merged file.
    const QString halfway = write(
        "halfway.pdf",
        pdfFile({"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R 5 0 R]/Count 2/MediaBox[0 0 595 842]>>",
                 "<</Type/Page/Parent 2 0 R/Contents 4 0 R>>", "<</Length 17>>stream\n0 0 100 100 re f\nendstream",
                 "<</Type/Page/Parent 2 0 R/Contents 6 0 R>>",
                 "<</Length 20/Filter/FlateDecode>>stream\nnot what it says it is\nendstream"}));
    const PdfMergeResult result = PdfMergerUtil::mergePdfs({kChinese3, halfway, kMath2}, output());
    // The failure costs the merge one source, not the whole file.
    ASSERT_EQ(result.file, output());
    ASSERT_EQ(result.failures.size(), 1);
    EXPECT_EQ(result.failures[0].path, halfway);
    // Three pages, a blank and two pages. The first page of the failed source, had it stayed,
    // would make it more.
    EXPECT_EQ(result.pageCount, 6);
    EXPECT_EQ(pagePattern(readMergedPdf(output())), QStringLiteral("CCCBCC"));
}

// qCompress puts four bytes with the length before the zlib data. They are cut off here and in the
// tests below, because FlateDecode expects the zlib data to start at once.
TEST_F(PdfMergeTest, PagesWhoseContentDecodesTooLargeAreRefused) {
    // One kilobyte of compressed blanks that decodes to 1 MiB, listed as the
    // page's content a hundred times: 100 MiB to decode and copy.
    const QByteArray blanks = qCompress(QByteArray(1 << 20, ' ')).mid(4);
    // The hundred references name one stream object, so the file hardly grows while the content to
    // decode does.
    QByteArray contents = "[";
    for (int i = 0; i < 100; ++i) contents += "4 0 R ";
    contents += "]";
    const QString large = write(
        "large.pdf", pdfFile({"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R]/Count 1>>",
                              "<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]/Contents " + contents + ">>",
                              "<</Length " + QByteArray::number(blanks.size()) + "/Filter/FlateDecode>>stream\n" +
                                  blanks + "\nendstream"}));
    const PdfMergeResult result = PdfMergerUtil::mergePdfs({large, kMath2}, output());
    ASSERT_EQ(result.file, output());
    ASSERT_EQ(result.failures.size(), 1);
    EXPECT_EQ(result.failures[0].path, large);
    // The unit in the message shows that the size limit refused the source, and not some other
    // error in it.
    EXPECT_TRUE(result.failures[0].message.contains(QStringLiteral("MiB"))) << result.failures[0].message.toStdString();
    EXPECT_EQ(pagePattern(readMergedPdf(output())), QStringLiteral("CC"));
}

TEST_F(PdfMergeTest, APageListedOverAndOverWithThousandsOfAnnotationsIsRefused) {
    // Some 60 KB: a page listed 400 times, listing one comment 10000
    // times, which the merge would look at 4 million times.
    QByteArray kids, annotations;
    for (int i = 0; i < 400; ++i) kids += "3 0 R ";
    // A reference takes 6 bytes, so these 10000 make up nearly all of the file, while the
    // annotation itself is there once.
    for (int i = 0; i < 10000; ++i) annotations += "5 0 R ";
    const QString listed = write(
        "listed.pdf",
        pdfFile({"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[" + kids + "]/Count 400>>",
                 "<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]/Contents 4 0 R/Annots[" + annotations + "]>>",
                 pdfStream("0 0 10 10 re f"), "<</Type/Annot/Subtype/Text/Rect[0 0 10 10]/Contents(a note)>>"}));
    const PdfMergeResult result = PdfMergerUtil::mergePdfs({listed, kMath2}, output());
    ASSERT_EQ(result.file, output());
    ASSERT_EQ(result.failures.size(), 1);
    EXPECT_EQ(result.failures[0].path, listed);
    // The content of this page is tiny, so the refusal has to name the annotations.
    EXPECT_TRUE(result.failures[0].message.contains(QStringLiteral("annotations")))
        << result.failures[0].message.toStdString();
    EXPECT_EQ(pagePattern(readMergedPdf(output())), QStringLiteral("CC"));
}

TEST_F(PdfMergeTest, AFewKilobytesCompressedTwiceAreRefusedBeforeTheirCopy) {
    // 25 MiB of blanks compressed twice fit in about 25 KB: a single
    // content stream that took seconds to copy before it was refused.
    const QByteArray twice = qCompress(qCompress(QByteArray(25 << 20, ' ')).mid(4)).mid(4);
    // Guards the premise of the test: if the data did not pack this small, a refusal would say
    // nothing about small files.
    ASSERT_LT(twice.size(), 64 * 1024);
    // The filters of a stream are undone in the order listed. The first pass yields data that is
    // still compressed, and only the second yields the 25 MiB.
    const QString small = write(
        "twice.pdf", pdfFile({"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R]/Count 1>>",
                              "<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]/Contents 4 0 R>>",
                              "<</Length " + QByteArray::number(twice.size()) +
                                  "/Filter[/FlateDecode/FlateDecode]>>stream\n" + twice + "\nendstream"}));
    const PdfMergeResult result = PdfMergerUtil::mergePdfs({small, kMath2}, output());
    ASSERT_EQ(result.file, output());
    ASSERT_EQ(result.failures.size(), 1);
    EXPECT_EQ(result.failures[0].path, small);
    EXPECT_EQ(pagePattern(readMergedPdf(output())), QStringLiteral("CC"));
}

TEST_F(PdfMergeTest, TheContentLimitOfEachSourceGrowsWithItsFile) {
    // One page whose content decodes to five eighths of the allowance, from
    // a file of about a kilobyte.
    const QByteArray blanks = qCompress(QByteArray(1 << 20, ' ')).mid(4);
    // Builds a file with `kids` listings of one page whose content decodes to `mib` MiB, by naming
    // a stream of 1 MiB that many times. Without padding the file stays small whatever the two
    // numbers are. The padding is an object that no page refers to, so it adds to the file's size
    // but not to its content.
    const auto pages = [&](int kids, size_t mib, const QByteArray& padding) {
        QByteArray contents = "[";
        for (size_t i = 0; i < mib; ++i) contents += "4 0 R ";
        contents += "]";
        QByteArray tree = "<</Type/Pages/Kids[";
        for (int i = 0; i < kids; ++i) tree += "3 0 R ";
        tree += "]/Count " + QByteArray::number(kids) + ">>";
        QList<QByteArray> objects{"<</Type/Catalog/Pages 2 0 R>>", tree,
                                  "<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]/Contents " + contents + ">>",
                                  "<</Length " + QByteArray::number(blanks.size()) + "/Filter/FlateDecode>>stream\n" +
                                      blanks + "\nendstream"};
        // Bytes of the file that are not page content, as pictures and fonts are.
        if (!padding.isEmpty())
            objects.append("<</Length " + QByteArray::number(padding.size()) + ">>stream\n" + padding + "\nendstream");
        return pdfFile(objects);
    };
    // The shift turns bytes into MiB. An allowance of 64 MiB, for example, would give 40.
    const size_t fiveEighths = (PdfMergerUtil::kContentAllowance >> 20) * 5 / 8;
    const QString first = write("first.pdf", pages(1, fiveEighths, {}));
    const QString second = write("second.pdf", pages(1, fiveEighths, {}));
    // Ten eighths of the allowance: over it in a small file, within it in a
    // file whose other bytes give room for the quarter more.
    const QString both = write("both.pdf", pages(2, fiveEighths, {}));
    // Each byte of the file is worth kContentRatio bytes of content, so this many bytes are worth
    // the quarter missing between eight and ten eighths of the allowance. The 4096 on top are a
    // margin.
    QByteArray picture(int(PdfMergerUtil::kContentAllowance / 4 / PdfMergerUtil::kContentRatio) + 4096, '\0');
    for (qsizetype i = 0; i < picture.size(); ++i) picture[i] = char((i * 7919) >> 3);
    const QString bothInALargerFile = write("both-larger.pdf", pages(2, fiveEighths, picture));
    // The first two cases also add up to ten eighths, but over two entries of the list, and must
    // pass: content is not summed over sources, nor over two listings of one path. The third has
    // the same amount in one source and is refused. The sources of one page are odd, hence the
    // "CB" in the patterns.
    const struct {
        const char* what;
        QStringList paths;
        QString refused;  // none when empty
        const char* pattern;
    } cases[] = {
        {"two sources within their own limits", {first, second, kMath2}, {}, "CBCBCC"},
        {"one source listed twice", {first, kMath2, first}, {}, "CBCCCB"},
        {"a source over its limit", {both, first, kMath2}, both, "CBCC"},
        {"the same content in a larger file", {bothInALargerFile, kMath2}, {}, "CCCC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PdfMergeResult result = PdfMergerUtil::mergePdfs(c.paths, output());
        ASSERT_EQ(result.file, output());
        ASSERT_EQ(result.failures.size(), c.refused.isEmpty() ? 0 : 1);
        // The message is checked just where a refusal is expected; in the other cases the list of
        // failures is already known to be empty.
        if (!c.refused.isEmpty()) {
            EXPECT_EQ(result.failures[0].path, c.refused);
            EXPECT_TRUE(result.failures[0].message.contains(QStringLiteral("MiB")))
                << result.failures[0].message.toStdString();
        }
        EXPECT_EQ(pagePattern(readMergedPdf(output())), QLatin1String(c.pattern));
    }
}

// About `bytes` of page content as a typesetting program or a drawing
// program writes it, varied as real pages are, so that zlib packs it no
// better than real content: lines of text in a few fonts, or paths of
// Bézier curves.
QByteArray realContent(bool vector, qsizetype bytes) {
    // The brackets in "(1)" are balanced, so the word may stand in a PDF string without escapes.
    static const char* const words[] = {"the", "lesson", "of", "reading", "words", "(1)", "exercise", "and",
                                        "answer", "page", "student", "learns", "a", "new", "sentence", "today"};
    QByteArray out;
    // The loop stops after the line that passes `bytes`, so the result can be a little longer. The
    // extra 256 bytes hold that last line.
    out.reserve(bytes + 256);
    // A fixed seed gives the same content on each run, so a failure can be repeated.
    quint32 seed = 12345;
    const auto next = [&seed](quint32 range) {
        // Unsigned arithmetic wraps at 32 bits, as this kind of generator needs. Its lowest bits
        // repeat after short periods, so they are shifted out before the remainder is taken.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    while (out.size() < bytes) {
        if (vector) {
            // Coordinates run from 0 to 599.99 and from 0 to 839.99, about the size of an A4 page.
            out += QByteArray::number(next(60000) / 100.0, 'f', 2) + ' ' + QByteArray::number(next(84000) / 100.0, 'f', 2) +
                   " m ";
            // Three points make the six operands that the curve operator "c" takes.
            for (int i = 0; i < 3; ++i)
                out += QByteArray::number(next(60000) / 100.0, 'f', 2) + ' ' +
                       QByteArray::number(next(84000) / 100.0, 'f', 2) + ' ';
            out += "c S\n";
        } else {
            out += "BT /F" + QByteArray::number(next(3) + 1) + " 10.5 Tf 56.7 " + QByteArray::number(next(780) + 30) +
                   " Td [(";
            // After the third and the sixth word the string is closed, a kerning number follows
            // and a new string opens, as in "(the lesson of)-120(page". That makes the operand an
            // array of strings and numbers, as "TJ" takes it.
            for (int i = 0; i < 8; ++i) out += QByteArray(words[next(16)]) + (i % 3 == 2 ? ")-" + QByteArray::number(next(400)) + "(" : QByteArray(" "));
            out += ")]TJ ET\n";
        }
    }
    return out;
}

// A document of `count` pages, each with its own content stream, as a
// real book has: the streams hold the same compressed bytes, so the file
// is as large as that of a book whose pages are all different.
QByteArray book(int count, const QByteArray& content) {
    const QByteArray packed = qCompress(content).mid(4);
    // The second place is kept free for the page tree: object 1 refers to it by number, but its
    // list of pages is known only after the loop.
    QList<QByteArray> objects{"<</Type/Catalog/Pages 2 0 R>>", {}};
    QByteArray kids;
    for (int i = 0; i < count; ++i) {
        // Objects count from 1, so the next one has the number size + 1. The first page is object
        // 3 with its content in object 4, the second page is 5 with 6.
        const qsizetype page = objects.size() + 1;
        kids += QByteArray::number(page) + " 0 R ";
        objects.append("<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]/Contents " + QByteArray::number(page + 1) +
                       " 0 R>>");
        objects.append("<</Length " + QByteArray::number(packed.size()) + "/Filter/FlateDecode>>stream\n" + packed +
                       "\nendstream");
    }
    objects[1] = "<</Type/Pages/Kids[" + kids + "]/Count " + QByteArray::number(count) + ">>";
    return pdfFile(objects);
}

// The counterpart of the refusals above: 300 pages of 1 MiB decode to some 300 MiB, yet must pass,
// because a book whose content packs like real text or drawings is itself a large file.
TEST_F(PdfMergeTest, BooksOfRealSizeMergeWhole) {
    const struct {
        const char* what;
        bool vector;
        int pages;
    } cases[] = {
        {"a textbook of 300 pages at 1 MiB of content a page", false, 300},
        {"a workbook of 40 pages of vector drawings at 1 MiB a page", true, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = write("book.pdf", book(c.pages, realContent(c.vector, 1 << 20)));
        const PdfMergeResult result = PdfMergerUtil::mergePdfs({path, kMath2}, output());
        ASSERT_EQ(result.file, output());
        EXPECT_TRUE(result.failures.isEmpty()) << result.failures.value(0).message.toStdString();
        // Both page counts are even, so no blank page is added and the pattern is "C" throughout.
        EXPECT_EQ(result.pageCount, c.pages + 2);
        EXPECT_EQ(pagePattern(readMergedPdf(output())), QString(c.pages + 2, QLatin1Char('C')));
    }
}

// The inputs the fuzzer once found, as its harness hands them over: the
// first byte holds its flags (fuzz/pdf_merge_fuzz.cpp).
QStringList findingSources(const QByteArray& input, const QString& folder) {
    // Bit 0 says that the input holds two sources rather than one, bit 1 that the first of them is
    // listed again at the end, and bit 2 that a path without a file comes first.
    const auto flags = uchar(input.at(0));
    QByteArray rest = input.mid(1);
    const auto save = [&](const char* name, const QByteArray& bytes) {
        QFile file(folder + QLatin1Char('/') + QLatin1String(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    QStringList paths;
    if (flags & 4) paths.append(folder + QStringLiteral("/missing.pdf"));
    if (flags & 1) {
        // The length of the first source is stored in two bytes, the low one first: 0x10 0x01
        // means 272. It is cut to the bytes that are there, so a length too large leaves the
        // second source empty.
        const qsizetype length = std::min<qsizetype>(uchar(rest[0]) | uchar(rest[1]) << 8, rest.size() - 2);
        paths << save("a.pdf", rest.mid(2, length)) << save("b.pdf", rest.mid(2 + length));
    } else {
        paths << save("a.pdf", rest);
    }
    // With the missing path in front, the first real source is at index 1.
    if (flags & 2) paths.append(paths[flags & 4 ? 1 : 0]);
    return paths;
}

TEST_F(PdfMergeTest, TheKeptFuzzFindingsAreStillRefused) {
    const QDir findings(testPaths::sourceDir() + QStringLiteral("/fuzz/findings/fuzz_pdf_merge"));
    const QStringList names = findings.entryList(QDir::Files);
    // Without this, an empty or moved folder would let the test pass without a single merge.
    ASSERT_FALSE(names.isEmpty());
    // Their damage lay in the page's box alone, which the merged page now
    // takes from the visible box, made anew: they print.
    const QStringList mergedSince{QStringLiteral("write-fails-found-by-ci"),
                                  QStringLiteral("write-fails-with-two-sources")};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile file(findings.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The sources get the same names for each finding, so they overwrite those of the one
        // before.
        const QStringList paths = findingSources(file.readAll(), dir.path());
        const QString missing = dir.filePath(QStringLiteral("missing.pdf"));
        const PdfMergeResult result = PdfMergerUtil::mergePdfs(paths, output());
        ASSERT_EQ(result.file, output());
        // The missing path is expected to fail and says nothing about the finding itself, so it is
        // taken out before the refusals are judged.
        QList<PdfMergeFailure> refused;
        for (const PdfMergeFailure& failure : result.failures)
            if (failure.path != missing) refused.append(failure);
        // The missing path is reported as often as it is listed, which is once or not at all.
        EXPECT_EQ(result.failures.size() - refused.size(), paths.count(missing));
        if (mergedSince.contains(name)) {
            EXPECT_TRUE(refused.isEmpty());
            EXPECT_GT(result.pageCount, 0);
            continue;
        }
        // One refusal is enough: a finding with two sources may have damage in just one of them.
        ASSERT_FALSE(refused.isEmpty());
        // The decompression bombs for their content.
        if (name.startsWith(QStringLiteral("content-bomb")) || name == QStringLiteral("content-compressed-twice"))
            EXPECT_TRUE(refused[0].message.contains(QStringLiteral("once decoded"))) << refused[0].message.toStdString();
    }
}

TEST_F(PdfMergeTest, TheOutputReplacesAnyFileThere) {
    QFile old(output());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(100000, 'x'));
    // Closed before the merge, so that the old bytes are on disk and this test holds no handle on
    // the file to be replaced.
    old.close();
    const PdfMergeResult result = PdfMergerUtil::mergePdfs({kMath2}, output());
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(pagePattern(readMergedPdf(output())), QStringLiteral("CC"));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("合并后文档.pdf")});
}

TEST_F(PdfMergeTest, AnOutputThatCannotBeWrittenGivesNoFile) {
    // The folder is never created, so the output cannot be opened, while the source is a good one:
    // the failure can come from the output alone.
    const QString unwritable = dir.filePath(QStringLiteral("no-such-folder/out.pdf"));
    const PdfMergeResult result = PdfMergerUtil::mergePdfs({kMath2}, unwritable);
    // An empty file name is how a caller learns that nothing was written; refused sources alone
    // still give the output path.
    EXPECT_TRUE(result.file.isEmpty());
    EXPECT_FALSE(QFile::exists(unwritable));
}

}
