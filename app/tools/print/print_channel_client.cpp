#include "tools/print/print_channel_client.h"

#include "platform/method_channel.h"
#include "platform/standard_codec.h"

#include <QCoroTask>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <memory>
#include <span>

namespace print_channel {
namespace {

QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
std::string toUtf8(const QString& text) { return text.toUtf8().toStdString(); }

Failure failureOf(const MethodReply& reply, const QString& platformPrefix) {
    if (reply.isError()) return {platformPrefix + fromUtf8(reply.errorMessage), true};
    return {QStringLiteral("MissingPluginException(No implementation found for method on channel print_channel)"), false};
}

EncodableValue pageValue(const PageMap& page) {
    const EncodableByteView bytes{
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(page.data.constData()), size_t(page.data.size()))};
    EncodableMap map;
    map.reserve(3);
    map.emplace_back(EncodableValue("data"), EncodableValue(bytes));
    map.emplace_back(EncodableValue("width"), EncodableValue(int32_t(page.width)));
    map.emplace_back(EncodableValue("height"), EncodableValue(int32_t(page.height)));
    return EncodableValue(std::move(map));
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

EncodableValue printArguments(const PrintJob& job, const QList<PageMap>& pages) {
    EncodableList bitmaps;
    bitmaps.reserve(size_t(pages.size()));
    for (const PageMap& page : pages) bitmaps.push_back(pageValue(page));
    EncodableMap map;
    map.reserve(5);
    map.emplace_back(EncodableValue("bitmaps"), EncodableValue(std::move(bitmaps)));
    map.emplace_back(EncodableValue("printerName"), EncodableValue(toUtf8(job.printerName)));
    map.emplace_back(EncodableValue("copies"), EncodableValue(int32_t(job.copies)));
    map.emplace_back(EncodableValue("isDuplex"), EncodableValue(job.isDuplex));
    map.emplace_back(EncodableValue("saveName"), EncodableValue(toUtf8(job.saveName)));
    return EncodableValue(std::move(map));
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

QByteArray encodePrintWithCopies(const PrintJob& job, QList<PageMap>& pages) {
    constexpr qsizetype kPagesBetweenTrims = 16;
    const MethodCall call{kPrintWithCopies, printArguments(job, pages)};
    const size_t size = standard_codec::encodedSize(call);
    // Untouched, the buffer costs nothing yet: it fills as the pages leave.
    QByteArray message(qsizetype(size), Qt::Uninitialized);
    auto* out = reinterpret_cast<uint8_t*>(message.data());
    // Shares the message's buffer, which no one writes once it is encoded.
    const auto keeper = std::make_shared<const QByteArray>(message);
    qsizetype next = 0;
    standard_codec::encodeMethodCallInto(call, out, size, [&](const EncodableByteView& view, size_t offset) {
        // The only byte lists of the call are the pages, in their order.
        PageMap& page = pages[next++];
        Q_ASSERT(view.bytes.data() == reinterpret_cast<const uint8_t*>(page.data.constData()));
        page.data = QByteArray::fromRawData(keeper->constData() + offset, qsizetype(view.bytes.size()));
        page.keepAlive = keeper;
#ifdef __GLIBC__
        // The freed pages stay in the heap, counted against the process,
        // while the message grows beside them: handed back as they go, a
        // book is held once rather than twice at the end of the copy.
        if (next % kPagesBetweenTrims == 0) malloc_trim(0);
#endif
    });
    return message;
}

QCoro::Task<PrintReply> printWithCopies(BinaryMessenger* messenger, QByteArray encodedCall) {
    const MethodChannel channel(messenger, kChannel);
    const MethodReply reply = co_await channel.invokeEncoded(std::move(encodedCall));
    co_return readPrint(reply);
}

}
