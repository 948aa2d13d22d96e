// Feeds hostile document names to the local names of a download batch and to
// the resolved path check. The input is a list of names split at the byte
// 0xFF (never part of UTF-8 text); the first byte says whether the names are
// UTF-8, as the service's texts are, or raw UTF-16 units (lone surrogates
// included). At most 16 names make one batch.
//
// Every local name must be one plain file name that Windows and Linux both
// open as that file: no separator, drive colon, wildcard, control or format
// character, lone surrogate, trailing dot or blank, no "." or "..", no
// device name, short enough for both. Two names of a batch must never be the
// same file, neither byte for byte nor by the case rules of Windows (upper
// case per character) and macOS (case folding), and never the reserved
// merged document's name, and each must resolve to that name right inside
// the batch's folder. (The unit tests write such names to disk.)
//
// The raw names also go to the resolved path check in a folder holding a
// link to a folder outside and a sub-folder: whatever it accepts must
// resolve, links followed, to an entry right inside the folder that is not
// itself a link.
//
// With FUZZ_SEED_OUT=<dir> in the environment the program writes a few seeds
// into <dir> and exits.

#include "tools/file_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

void check(bool ok) {
    if (!ok) __builtin_trap();
}

const QString kMerged = QStringLiteral("合并后文档.pdf");
constexpr int kMaxNames = 16;
// The longest names both file systems take, less QSaveFile's ".XXXXXX".
constexpr qsizetype kMaxUnits = 255 - 7;
constexpr qsizetype kMaxBytes = 255 - 7;

// Memory-backed when the system has it: the checks look at the disk.
QString tempRoot() {
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
}

struct Folders {
    QTemporaryDir root{tempRoot() + QStringLiteral("/fuzz_file_names-XXXXXX")};
    QString batch;    // empty before each input
    QString hostile;  // holds "link" (to outside), "dirlink" and "sub"
    std::filesystem::path hostileResolved;

    Folders() {
        check(root.isValid());
        const QDir r(root.path());
        check(r.mkpath(QStringLiteral("batch")) && r.mkpath(QStringLiteral("hostile/sub")) &&
              r.mkpath(QStringLiteral("outside")));
        batch = r.filePath(QStringLiteral("batch"));
        hostile = r.filePath(QStringLiteral("hostile"));
        QFile(r.filePath(QStringLiteral("outside/secret.pdf"))).open(QIODevice::WriteOnly);
        check(QFile::link(r.filePath(QStringLiteral("outside/secret.pdf")), hostile + QStringLiteral("/link")));
        check(QFile::link(r.filePath(QStringLiteral("outside")), hostile + QStringLiteral("/dirlink")));
        hostileResolved = std::filesystem::canonical(QFile::encodeName(hostile).toStdString());
    }
};

Folders& folders() {
    static Folders f;
    return f;
}

// Each character (a surrogate pair as one), lone surrogates as themselves.
QList<char32_t> characters(const QString& s) {
    QList<char32_t> out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            out.append(QChar::surrogateToUcs4(s[i], s[i + 1]));
            ++i;
        } else {
            out.append(s[i].unicode());
        }
    }
    return out;
}

bool isDevice(QString stem) {
    stem = stem.trimmed().toLower();
    static const QSet<QString> devices = [] {
        QSet<QString> d{QStringLiteral("con"), QStringLiteral("prn"), QStringLiteral("aux"), QStringLiteral("nul"),
                        QStringLiteral("conin$"), QStringLiteral("conout$")};
        for (const QString& digit : QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "¹", "²", "³"}) {
            d.insert(QStringLiteral("com") + digit);
            d.insert(QStringLiteral("lpt") + digit);
        }
        return d;
    }();
    return devices.contains(stem);
}

void checkPlainName(const QString& name) {
    check(!name.isEmpty() && name != QLatin1String(".") && name != QLatin1String(".."));
    check(!name.endsWith(QLatin1Char('.')) && !name.endsWith(QLatin1Char(' ')));
    check(name.size() <= kMaxUnits && name.toUtf8().size() <= kMaxBytes);
    check(!isDevice(name.section(QLatin1Char('.'), 0, 0)));
    for (char32_t c : characters(name)) {
        check(c >= 0x20 && c != 0x7f);
        check(c >= 0x80 || std::string_view("/\\:*?\"<>|").find(char(c)) == std::string_view::npos);
        const auto category = QChar::category(c);
        check(category != QChar::Other_Control && category != QChar::Other_Format &&
              category != QChar::Other_Surrogate);
    }
}

QString upperKey(const QString& name) {
    QString key;
    key.reserve(name.size());
    for (char32_t c : characters(name)) {
        const char32_t u = QChar::toUpper(c);
        if (QChar::requiresSurrogates(u)) {
            key.append(QChar(QChar::highSurrogate(u)));
            key.append(QChar(QChar::lowSurrogate(u)));
        } else {
            key.append(QChar(char16_t(u)));
        }
    }
    return key;
}

void checkBatch(const QStringList& given) {
    const QString folder = folders().batch;
    file_names::LocalNames names({kMerged});
    QSet<QByteArray> bytes{QFile::encodeName(kMerged)};
    QSet<QString> upper{upperKey(kMerged)};
    QSet<QString> folded{kMerged.toCaseFolded()};
    for (const QString& g : given) {
        const QString local = names.take(g);
        checkPlainName(local);
        check(!bytes.contains(QFile::encodeName(local)));
        check(!upper.contains(upperKey(local)));
        check(!folded.contains(local.toCaseFolded()));
        bytes.insert(QFile::encodeName(local));
        upper.insert(upperKey(local));
        folded.insert(local.toCaseFolded());

        const std::optional<QString> path = file_names::pathInside(folder, local);
        check(path.has_value());
        check(QFileInfo(*path).fileName() == local && QFileInfo(*path).absolutePath() == folder);
    }
}

// The system's own resolution of `path`, links followed, into a buffer of
// ours: realpath() asked to allocate takes the longest a path can be, some
// kilobytes, for every call.
std::optional<std::string> resolved(const std::string& path, int& error) {
    char buffer[PATH_MAX];
    if (::realpath(path.c_str(), buffer)) return std::string(buffer);
    error = errno;
    return std::nullopt;
}

void checkResolved(const QString& raw) {
    const Folders& f = folders();
    const std::optional<QString> path = file_names::pathInside(f.hostile, raw);
    if (!path) return;
    // A NUL would cut the path short in the system's calls.
    check(!raw.contains(QChar(0)));
    const std::string p = QFile::encodeName(*path).toStdString();
    struct stat entry;
    const bool present = ::lstat(p.c_str(), &entry) == 0;
    check(!present || !S_ISLNK(entry.st_mode));
    const fs::path lexical = fs::path(p).lexically_normal();
    int error = 0;
    if (const std::optional<std::string> r = resolved(p, error)) {
        check(fs::path(*r).parent_path() == f.hostileResolved);
    } else if (error == ENOENT && !present) {
        // Not there yet: what holds it must be the folder itself, and the
        // name one plain entry of it.
        const std::optional<std::string> parent = resolved(lexical.parent_path().string(), error);
        check(parent && fs::path(*parent) == f.hostileResolved);
        check(lexical.has_filename() && lexical.filename() != "." && lexical.filename() != "..");
    } else {
        // A name the system cannot look up (too long) is judged by its text.
        check(lexical.parent_path() == fs::path(QFile::encodeName(f.hostile).toStdString()));
    }
}

QStringList namesOf(const uint8_t* data, size_t size, bool utf16) {
    QStringList names;
    size_t start = 0;
    for (size_t i = 0; i <= size && names.size() < kMaxNames; ++i) {
        if (i < size && data[i] != 0xff) continue;
        const char* piece = reinterpret_cast<const char*>(data + start);
        const size_t length = i - start;
        if (utf16) {
            QString units(qsizetype(length / 2), Qt::Uninitialized);
            std::memcpy(units.data(), piece, size_t(units.size()) * sizeof(QChar));
            names.append(units);
        } else {
            names.append(QString::fromUtf8(piece, qsizetype(length)));
        }
        start = i + 1;
    }
    return names;
}

void writeSeeds(const std::string& dir) {
    const char* const batches[] = {
        "第1份Brellin学案.pdf\xff第1份Brellin学案.pdf\xff合并后文档.pdf\xff" "A.PDF\xff" "a.pdf",
        "../../etc/passwd\xff..\xff.\xff\xff" "C:\\Windows\\win.ini\xff" "CON\xffnul.pdf\xff" "com1 .txt\xff" "a.\xff" "a",
        "a\nb\x7f.pdf\xff\xe2\x80\xae" "fdp.exe\xfftrailing. . \xff\xc5\xbf.pdf\xffs.pdf\xff\xcf\x82\xff\xcf\x83",
    };
    int n = 0;
    for (const char* batch : batches) std::ofstream(dir + "/batch_" + std::to_string(n++)) << '\0' << batch;
    // A long name of Chinese characters and emoji, cut inside a pair.
    std::string longName;
    for (int i = 0; i < 70; ++i) longName += "学";
    for (int i = 0; i < 60; ++i) longName += "\xf0\x9f\x98\x80";
    std::ofstream(dir + "/long") << '\0' << longName << ".pdf\xff" << longName << "x.pdf";
    // UTF-16: two different lone surrogates.
    const char16_t lone[] = {u'a', 0xd800, 0xffff, u'a', 0xd801};
    std::ofstream out(dir + "/lone_surrogates", std::ios::binary);
    out.put(1);
    out.write(reinterpret_cast<const char*>(lone), sizeof lone);
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* dir = std::getenv("FUZZ_SEED_OUT")) {
        writeSeeds(dir);
        std::exit(0);
    }
    folders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const QStringList given = namesOf(data + 1, size - 1, data[0] & 1);
    checkBatch(given);
    for (const QString& raw : given) checkResolved(raw);
    return 0;
}
