#pragma once
// Local file names for names that come from the service. A given name is
// kept for display; the local name is what touches the disk, and it can
// never leave the folder it is meant for.

#include <QSet>
#include <QString>
#include <optional>

namespace file_names {

// A name that is a single plain file name on every platform we run on:
// path separators, drive colons, wildcard, control and format characters
// and lone surrogates become "_", Windows device names ("CON", "com1.pdf")
// get a leading "_", trailing dots and blanks go, "." and ".." and the
// empty name become "_". A long name is cut, in whole characters, to 180
// UTF-16 units and 200 UTF-8 bytes; the extension is kept where there is one.
QString safeFileName(const QString& given);

// Hands out local names for one batch: each distinct on a case-insensitive
// file system (by upper case as on Windows and by case folding), none equal
// to a reserved name. A repeated name gets " (2)", " (3)"... before its
// extension.
class LocalNames {
public:
    explicit LocalNames(QSet<QString> reserved = {});
    QString take(const QString& given);

private:
    bool taken(const QString& name) const;
    void use(const QString& name);
    QSet<QString> _upper;   // each character upper-cased
    QSet<QString> _folded;  // case-folded
};

// `stem (n)ext` of a safe name: the name a repeat of it is given.
QString numbered(const QString& safeName, int n);

// Moves the file at `from` into `folder` under `name`, or, when that name is
// taken at that moment, under the next free "name (2)", "name (3)"... The
// move itself refuses a name that is there, so a file that appears between
// the look and the move is never replaced. Gives the name used, or none with
// `error` set when the file could not be moved.
std::optional<QString> moveToFreeName(const QString& from, const QString& folder, const QString& name,
                                      QString* error = nullptr);

// The absolute path of `name` right inside `folder`, or none when it would
// resolve outside it, names a link already there, or holds a NUL.
std::optional<QString> pathInside(const QString& folder, const QString& name);

}
