#pragma once
// The dialog's side of "print_channel": the printer list and the one call
// that hands all page bitmaps to the host.

#include "tools/print/page_render_pipeline.h"

#include <QCoroFwd>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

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
// The "printWithCopies" call with every page, written straight from the
// pages into the one message the host reads them from. Each page is then
// moved into the message (its bytes are that message's, kept alive by it)
// so that a book's pages are held once, not twice, while it prints.
QByteArray encodePrintWithCopies(const PrintJob& job, QList<PageMap>& pages);
QCoro::Task<PrintReply> printWithCopies(BinaryMessenger* messenger, QByteArray encodedCall);

}
