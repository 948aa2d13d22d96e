#pragma once
// The dialog's side of "print_channel": the printer list and the one call
// that hands all page bitmaps to the host.

#include "tools/print/page_render_pipeline.h"

#include <QCoroFwd>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class BinaryMessenger;

namespace print_channel {

inline constexpr const char* kChannel = "print_channel";
inline constexpr const char* kGetPrinters = "getPrinters";
inline constexpr const char* kPrintWithCopies = "printWithCopies";

struct Failure {
    QString text;
    // The host answered with an error reply (as opposed to no handler or a
    // reply of the wrong shape).
    bool platformError = false;
};

struct PrintersReply {
    QStringList printers;
    std::optional<Failure> failure;
};

struct PrintJob {
    QString printerName;
    int copies = 1;
    bool isDuplex = true;
    QString saveName;
};

struct PrintReply {
    bool printed = false;  // a reply of nothing counts as false
    std::optional<Failure> failure;
};

QCoro::Task<PrintersReply> getPrinters(BinaryMessenger* messenger);

// The "printWithCopies" call written as its pages come, in their order:
// each page's bytes go into the one message the host reads them from as
// soon as the page is added, so that when the last page is rendered only
// its own bytes and the job's settings remain to be written. The message
// grows in place; the pages become views into it only once it is whole.
class PrintCallWriter {
public:
    explicit PrintCallWriter(PrintJob job);

    // Room for a message of this many bytes, when it is known beforehand.
    void reserve(qsizetype bytes);
    // The pages likely to come, when known: the first page then makes room
    // for all of them at once, so that the message does not move (a copy of
    // all it holds) as it grows.
    void expect(int pages) { _expected = pages; }
    // Copies the page into the message, after those added before.
    void add(const PageMap& page);
    int pageCount() const { return int(_placed.size()); }
    // The whole call. `pages`, when given, becomes the pages as views into
    // it, which keep it alive, so that a reprint sends them from there.
    // The writer is spent.
    QByteArray finish(QList<PageMap>* pages = nullptr);

private:
    void append(const std::vector<uint8_t>& bytes);
    struct Placed {
        qsizetype offset;
        qsizetype size;
        int width;
        int height;
    };
    PrintJob _job;
    QByteArray _message;
    qsizetype _room = 0;  // kept at the front for the call's start, which holds the page count
    int _expected = 0;
    std::vector<Placed> _placed;
};

// The "printWithCopies" call with every page, written straight from the
// pages into the one message the host reads them from. Each page is then
// moved into the message (its bytes are that message's, kept alive by it)
// so that a book's pages are held once, not twice, while it prints.
QByteArray encodePrintWithCopies(const PrintJob& job, QList<PageMap>& pages);
QCoro::Task<PrintReply> printWithCopies(BinaryMessenger* messenger, QByteArray encodedCall);

}
