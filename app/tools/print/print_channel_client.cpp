#include "tools/print/print_channel_client.h"

#include "platform/method_channel.h"
#include "platform/standard_codec.h"
#include "tools/print/print_trace.h"

#include <QCoroTask>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <utility>

namespace print_channel {
namespace {

QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
std::string toUtf8(const QString& text) { return text.toUtf8().toStdString(); }

Failure failureOf(const MethodReply& reply, const QString& platformPrefix) {
    if (reply.isError()) return {platformPrefix + fromUtf8(reply.errorMessage), true};
    return {QStringLiteral("MissingPluginException(No implementation found for method on channel print_channel)"), false};
}

// The coroutines below only send and await: what they build and read is
// done out here (GCC 12 rejects QStringLiteral and braced lists in them).
PrintersReply readPrinters(const MethodReply& reply) {
    PrintersReply result;
    if (!reply.isSuccess()) {
        result.failure = failureOf(reply, QStringLiteral("获取打印机失败: "));
        return result;
    }
    if (const auto* list = reply.value.get<EncodableList>()) {
        for (const auto& item : *list) {
            const auto* name = item.get<std::string>();
            if (!name) {
                result.printers.clear();
                result.failure = Failure{QStringLiteral("打印机列表中有非文本项"), false};
                return result;
            }
            result.printers.append(fromUtf8(*name));
        }
    } else if (!reply.value.isNull()) {
        result.failure = Failure{QStringLiteral("打印机列表不是列表"), false};
    }
    return result;
}

PrintReply readPrint(const MethodReply& reply) {
    PrintReply result;
    if (!reply.isSuccess()) {
        result.failure = failureOf(reply, QStringLiteral("打印失败: "));
        return result;
    }
    if (const bool* flag = reply.value.get<bool>()) result.printed = *flag;
    return result;
}

}

QCoro::Task<PrintersReply> getPrinters(BinaryMessenger* messenger) {
    const MethodChannel channel(messenger, kChannel);
    const MethodReply reply = co_await channel.invokeMethod(kGetPrinters);
    co_return readPrinters(reply);
}

namespace {
std::vector<uint8_t> value(const EncodableValue& v) { return standard_codec::encodeValue(v); }

// The call up to its first page: the method, the arguments' map, whose
// first entry is the list of pages.
std::vector<uint8_t> callStart(size_t pages) {
    std::vector<uint8_t> start = value(EncodableValue(kPrintWithCopies));
    for (const auto& part : {standard_codec::encodeMapStart(5), value("bitmaps"), standard_codec::encodeListStart(pages)})
        start.insert(start.end(), part.begin(), part.end());
    return start;
}
}

PrintCallWriter::PrintCallWriter(PrintJob job) : _job(std::move(job)) {
    // The page count is written last, in as many bytes as it takes: the
    // start of the call goes into this room at the end, right-aligned.
    _room = qsizetype(callStart(std::numeric_limits<uint32_t>::max()).size());
    _message = QByteArray(_room, '\0');
}

void PrintCallWriter::reserve(qsizetype bytes) { _message.reserve(_room + bytes); }

void PrintCallWriter::append(const std::vector<uint8_t>& bytes) {
    _message.append(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

void PrintCallWriter::add(const PageMap& page) {
    // Half as much again as the first page for each: room not written to
    // costs no memory. Past the cap the message is a mapping of its own,
    // which grows without moving.
    constexpr qsizetype kMostRoom = qsizetype(256) << 20;
    if (_placed.empty() && _expected > 1)
        reserve(std::min(kMostRoom, qsizetype(_expected) * (page.data.size() * 3 / 2 + 64) + 1024));
    append(standard_codec::encodeMapStart(3));
    append(value("data"));
    append(standard_codec::encodeByteListStart(size_t(page.data.size())));
    _placed.push_back({_message.size(), page.data.size(), page.width, page.height});
    _message.append(page.data);
    append(value("width"));
    append(value(int32_t(page.width)));
    append(value("height"));
    append(value(int32_t(page.height)));
}

QByteArray PrintCallWriter::finish(QList<PageMap>* pages) {
    append(value("printerName"));
    append(value(toUtf8(_job.printerName)));
    append(value("copies"));
    append(value(int32_t(_job.copies)));
    append(value("isDuplex"));
    append(value(_job.isDuplex));
    append(value("saveName"));
    append(value(toUtf8(_job.saveName)));
    const std::vector<uint8_t> start = callStart(_placed.size());
    const qsizetype unused = _room - qsizetype(start.size());
    std::memcpy(_message.data() + unused, start.data(), start.size());
    // Dropping bytes at the front of a buffer of its own moves no bytes.
    _message.remove(0, unused);
    QByteArray message = std::exchange(_message, {});
    if (pages) {
        // Shares the message's buffer, which no one writes once it is whole.
        const auto keeper = std::make_shared<const QByteArray>(message);
        pages->clear();
        pages->reserve(qsizetype(_placed.size()));
        for (const Placed& p : _placed)
            pages->append(PageMap{QByteArray::fromRawData(keeper->constData() + p.offset - unused, p.size), p.width,
                                  p.height, keeper});
    }
    _placed.clear();
    print_trace::mark("call-whole", -1, message.size());
    return message;
}

QByteArray encodePrintWithCopies(const PrintJob& job, QList<PageMap>& pages) {
    constexpr qsizetype kPagesBetweenTrims = 16;
    PrintCallWriter writer(job);
    // A page's map and the settings take some tens of bytes beside the PNGs.
    qsizetype bytes = 1024;
    for (const PageMap& page : pages) bytes += page.data.size() + 64;
    writer.reserve(bytes);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        writer.add(pages[i]);
        // The page's own bytes go as soon as they are in the message.
        pages[i] = PageMap{};
#ifdef __GLIBC__
        // The freed pages stay in the heap, counted against the process,
        // while the message grows beside them: handed back as they go, a
        // book is held once rather than twice at the end of the copy.
        if ((i + 1) % kPagesBetweenTrims == 0) malloc_trim(0);
#endif
    }
    return writer.finish(&pages);
}

QCoro::Task<PrintReply> printWithCopies(BinaryMessenger* messenger, QByteArray encodedCall) {
    const MethodChannel channel(messenger, kChannel);
    const MethodReply reply = co_await channel.invokeEncoded(std::move(encodedCall));
    print_trace::mark("reply");
    co_return readPrint(reply);
}

}
