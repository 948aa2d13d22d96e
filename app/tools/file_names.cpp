#include "tools/file_names.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace file_names {
namespace {

// Windows opens a device, not a file, for these names whatever the
// extension: "nul.pdf" is the null device.
bool isDeviceName(const QString& name) {
    static const QRegularExpression device(QStringLiteral("^(con|prn|aux|nul|com[0-9¹²³]|lpt[0-9¹²³]|conin\\$|conout\\$)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed();
    return device.match(stem).hasMatch();
}

bool isUnsafeChar(QChar c) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return true;
    if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) return true;
    switch (c.unicode()) {
    case '/': case '\\': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
        return true;
    default:
        return false;
    }
}

// Keeps names well inside the 255-unit limit of the usual file systems,
// leaving room for a " (n)" suffix and the downloader's temporary suffix.
constexpr qsizetype kMaxLength = 180;

}

QString safeFileName(const QString& given) {
    QString name;
    name.reserve(given.size());
    for (QChar c : given) name += isUnsafeChar(c) ? QLatin1Char('_') : c;
    name = name.trimmed();
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' '))) name.chop(1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return QStringLiteral("_");
    if (isDeviceName(name)) name.prepend(QLatin1Char('_'));
    if (name.size() > kMaxLength) {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        const QString ext = dot > 0 && name.size() - dot <= 10 ? name.mid(dot) : QString();
        name = name.left(kMaxLength - ext.size()) + ext;
    }
    return name;
}

LocalNames::LocalNames(QSet<QString> reserved) {
    for (const QString& r : reserved) _used.insert(r.toLower());
}

bool LocalNames::taken(const QString& name) const { return _used.contains(name.toLower()); }

QString LocalNames::take(const QString& given) {
    const QString safe = safeFileName(given);
    QString name = safe;
    if (taken(name)) {
        const qsizetype dot = safe.lastIndexOf(QLatin1Char('.'));
        const QString stem = dot > 0 ? safe.left(dot) : safe;
        const QString ext = dot > 0 ? safe.mid(dot) : QString();
        for (int n = 2; taken(name); ++n) name = QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(ext);
    }
    _used.insert(name.toLower());
    return name;
}

std::optional<QString> pathInside(const QString& folder, const QString& name) {
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    const QString path = QDir::cleanPath(QDir(base).absoluteFilePath(name));
    // The parent must be the folder itself: no sub-folders, no way up.
    if (QFileInfo(path).absolutePath() != base) return std::nullopt;
    const QString canonicalBase = QFileInfo(base).canonicalFilePath();
    if (!canonicalBase.isEmpty()) {
        const QFileInfo existing(path);
        // A link already in the folder must not lead somewhere else.
        if (existing.isSymLink() || (existing.exists() && QFileInfo(existing.canonicalFilePath()).absolutePath() != canonicalBase))
            return std::nullopt;
    }
    return path;
}

}
