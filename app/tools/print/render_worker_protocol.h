#pragma once
// What the print dialog and the render worker program say to each other.
//
// The worker is started as `render_worker <pdf file> <dpi> <png level>`,
// or with "-" for the file: it then readies its PDF engine and waits for
// the file's path (UTF-8) as the first line of its standard input, so that
// it can be started before the file exists.
// It opens the file and writes one line to its standard output:
//   "ready <page count> <pixels of the largest page>"  or
//   "unreadable <reason>"  (a number, UnreadableReason below; and exits).
// It then reads 0-based page numbers from its standard input, one a line,
// and answers each, in the order asked, with one of
//   "page <n> <width> <height> <bytes>" followed by that many PNG bytes,
//   "blank <n>"        the renderer gave no image: the page is left out,
//   "unencodable <n>"  the image could not be encoded.
// At the end of its input it exits: the client closes it when no page is
// left, and the system closes it when the client dies.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <optional>

namespace render_worker {

inline constexpr char kProgramName[] = "render_worker";
inline constexpr char kPathOnInput[] = "-";
// The longest path line the worker reads.
inline constexpr qsizetype kMaxPathLength = 32 * 1024;

inline constexpr char kReady[] = "ready";
inline constexpr char kUnreadable[] = "unreadable";
inline constexpr char kPage[] = "page";
inline constexpr char kBlank[] = "blank";
inline constexpr char kUnencodable[] = "unencodable";

// Why the worker could not open its file, the number on its "unreadable"
// line. The numbers are those of Qt PDF's load errors, which the worker
// reads these from, so the line reads as it always has; the client does
// not need Qt PDF to understand it.
enum class UnreadableReason : qint64 {
    Unknown = 1,
    DataNotYetAvailable = 2,
    FileNotFound = 3,
    InvalidFileFormat = 4,
    IncorrectPassword = 5,
    UnsupportedSecurityScheme = 6,
};

// The longest line either side writes; a longer one is not of this talk.
inline constexpr qsizetype kMaxLineLength = 128;

struct Line {
    QByteArray word;
    QList<qint64> numbers;
};

// One line without its newline: a word and whole numbers, space-separated.
inline std::optional<Line> parseLine(QByteArrayView text) {
    const QList<QByteArray> parts = text.toByteArray().split(' ');
    if (parts.isEmpty() || parts.front().isEmpty()) return std::nullopt;
    Line line{parts.front(), {}};
    for (qsizetype i = 1; i < parts.size(); ++i) {
        bool ok = false;
        const qint64 value = parts[i].toLongLong(&ok);
        if (!ok) return std::nullopt;
        line.numbers.append(value);
    }
    return line;
}

}
