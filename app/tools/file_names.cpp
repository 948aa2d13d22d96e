#include "tools/file_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace file_names {
namespace {

// Windows opens a device, not a file, for these names whatever the
// extension: "nul.pdf" is the null device.
bool isDeviceName(const QString& name) {
    static const QRegularExpression device(
        QRegularExpression::anchoredPattern(QStringLiteral("con|prn|aux|nul|com[0-9¹²³]|lpt[0-9¹²³]|conin\\$|conout\\$")),
        QRegularExpression::CaseInsensitiveOption);
    const QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed();
    return device.match(stem).hasMatch();
}

bool isUnsafeChar(char32_t c) {
    if (c < 0x20 || c == 0x7f) return true;
    const QChar::Category category = QChar::category(c);
    // A lone surrogate has no file-system encoding: two different ones would
    // be written as the same replacement character.
    if (category == QChar::Other_Control || category == QChar::Other_Format || category == QChar::Other_Surrogate)
        return true;
    switch (c) {
    case '/': case '\\': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
        return true;
    default:
        return false;
    }
}

// Windows drops trailing dots and blanks when it opens a file, so "a." and
// "a" would be the same file there.
QString withoutTrailingDotsAndBlanks(QString name) {
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' '))) name.chop(1);
    return name;
}

// Keeps names well inside the 255-unit limit of Windows (UTF-16 units) and
// the 255-byte limit of Linux (UTF-8 bytes), leaving room for a " (n)"
// suffix and the temporary suffix of a file being saved.
constexpr qsizetype kMaxLength = 180;
constexpr qsizetype kMaxBytes = 200;
// An extension longer than this is taken for part of the name.
constexpr qsizetype kMaxExtension = 10;

qsizetype utf8Size(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// The characters of `text` one by one, a surrogate pair as one character
// and a lone surrogate as itself.
template <class Use> void eachCharacter(const QString& text, Use use) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            use(QChar::surrogateToUcs4(text[i], text[i + 1]));
            ++i;
        } else {
            use(char32_t(text[i].unicode()));
        }
    }
}

void append(QString& text, char32_t c) {
    if (QChar::requiresSurrogates(c)) {
        text += QChar(QChar::highSurrogate(c));
        text += QChar(QChar::lowSurrogate(c));
    } else {
        text += QChar(char16_t(c));
    }
}

// The longest start of `text`, in whole characters, within both limits;
// a surrogate pair is never cut in two.
QString leading(const QString& text, qsizetype units, qsizetype bytes) {
    QString kept;
    qsizetype used = 0;
    bool full = false;
    eachCharacter(text, [&](char32_t c) {
        const qsizetype width = QChar::requiresSurrogates(c) ? 2 : 1;
        if (full || kept.size() + width > units || used + utf8Size(c) > bytes) {
            full = true;
            return;
        }
        append(kept, c);
        used += utf8Size(c);
    });
    return kept;
}

// Windows compares names by the upper case of each character, macOS by case
// folding: a name is taken when either comparison finds it.
QString upperKey(const QString& name) {
    QString key;
    key.reserve(name.size());
    eachCharacter(name, [&](char32_t c) { append(key, QChar::toUpper(c)); });
    return key;
}

QString foldedKey(const QString& name) { return name.toCaseFolded(); }

enum class Move { done, nameTaken, failed };

// A rename that fails, rather than replaces, when `to` exists.
Move moveWithoutReplacing(const QString& from, const QString& to, QString* error) {
#ifdef Q_OS_WIN
    // Without MOVEFILE_REPLACE_EXISTING the move refuses an existing target.
    if (MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(from).utf16()),
                    reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(to).utf16()), MOVEFILE_WRITE_THROUGH))
        return Move::done;
    const DWORD code = GetLastError();
    if (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS) return Move::nameTaken;
    if (error) *error = QStringLiteral("cannot move to %1: error %2").arg(to).arg(code);
    return Move::failed;
#else
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
#ifdef Q_OS_LINUX
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return Move::done;
    if (errno == EEXIST) return Move::nameTaken;
    // File systems without that flag answer EINVAL: a hard link is refused
    // for an existing name as well.
    if (errno != EINVAL && errno != ENOSYS) {
        if (error) *error = QStringLiteral("cannot move to %1: %2").arg(to, QString::fromLocal8Bit(std::strerror(errno)));
        return Move::failed;
    }
#endif
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return Move::done;
    }
    if (errno == EEXIST) return Move::nameTaken;
    if (error) *error = QStringLiteral("cannot move to %1: %2").arg(to, QString::fromLocal8Bit(std::strerror(errno)));
    return Move::failed;
#endif
}

}

QString safeFileName(const QString& given) {
    QString name;
    name.reserve(given.size());
    eachCharacter(given, [&](char32_t c) { append(name, isUnsafeChar(c) ? char32_t('_') : c); });
    name = withoutTrailingDotsAndBlanks(name.trimmed());
    if (name.isEmpty()) return QStringLiteral("_");
    if (isDeviceName(name)) name.prepend(QLatin1Char('_'));
    if (name.size() > kMaxLength || name.toUtf8().size() > kMaxBytes) {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        const QString ext = dot > 0 && name.size() - dot <= kMaxExtension ? name.mid(dot) : QString();
        const QString stem = name.left(name.size() - ext.size());
        name = withoutTrailingDotsAndBlanks(
            leading(stem, kMaxLength - ext.size(), kMaxBytes - ext.toUtf8().size()) + ext);
        if (name.isEmpty()) return QStringLiteral("_");
    }
    return name;
}

LocalNames::LocalNames(QSet<QString> reserved) {
    for (const QString& r : reserved) use(r);
}

bool LocalNames::taken(const QString& name) const {
    return _upper.contains(upperKey(name)) || _folded.contains(foldedKey(name));
}

void LocalNames::use(const QString& name) {
    _upper.insert(upperKey(name));
    _folded.insert(foldedKey(name));
}

QString LocalNames::take(const QString& given) {
    const QString safe = safeFileName(given);
    QString name = safe;
    for (int n = 2; taken(name); ++n) name = numbered(safe, n);
    use(name);
    return name;
}

QString numbered(const QString& safeName, int n) {
    const qsizetype dot = safeName.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? safeName.left(dot) : safeName;
    const QString ext = dot > 0 ? safeName.mid(dot) : QString();
    return QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(ext);
}

std::optional<QString> moveToFreeName(const QString& from, const QString& folder, const QString& name, QString* error) {
    const QString safe = safeFileName(name);
    for (int n = 1;; ++n) {
        const QString candidate = n == 1 ? safe : numbered(safe, n);
        const std::optional<QString> path = pathInside(folder, candidate);
        if (!path) {
            if (error) *error = QStringLiteral("unsafe name %1").arg(candidate);
            return std::nullopt;
        }
        switch (moveWithoutReplacing(from, *path, error)) {
        case Move::done: return candidate;
        case Move::nameTaken: continue;
        case Move::failed: return std::nullopt;
        }
    }
}

std::optional<QString> pathInside(const QString& folder, const QString& name) {
    // The system's calls end a path at a NUL: what is checked must be what is opened.
    if (name.contains(QChar(0))) return std::nullopt;
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    const QFileInfo entry(QDir::cleanPath(QDir(base).absoluteFilePath(name)));
    // The parent must be the folder itself: no sub-folders, no way up.
    if (entry.absolutePath() != base) return std::nullopt;
    // What is left is one plain entry of the folder, which resolves to that
    // very entry unless it is a link: one look at the entry (no resolving
    // of the whole path) settles it. A link already there must not lead
    // anywhere, not even elsewhere in the folder.
    if (entry.isSymLink()) return std::nullopt;
    return entry.filePath();
}

}
