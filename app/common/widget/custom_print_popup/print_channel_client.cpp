/*
 * Sends the dialog's two requests, listing the printers and printing page bitmaps, as method calls
 * on one channel and folds each reply into a plain result struct. Both coroutines take the same
 * path: build the channel, await the reply, pass anything but a success to failureOf, then check
 * the type of the value before using it.
 */
#include "common/widget/custom_print_popup/print_channel_client.h"

#include "platform/method_channel.h"

namespace print_channel {
namespace {

QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
std::string toUtf8(const QString& text) { return text.toUtf8().toStdString(); }

// Told apart by the flag at the end: true goes with an error reply, whose message follows the
// prefix. A reply that is neither success nor error gets the fixed text, without the prefix, and
// false.
Failure failureOf(const MethodReply& reply, const QString& platformPrefix) {
    if (reply.isError()) return {platformPrefix + fromUtf8(reply.errorMessage), true};
    return {QStringLiteral("MissingPluginException(No implementation found for method on channel print_channel)"), false};
}

// Copies the PNG bytes into the message's own type, so until the caller drops the page they are
// held twice.
EncodableValue pageValue(const PageMap& page) {
    EncodableBytes bytes(page.data.begin(), page.data.end());
    return EncodableMap{{EncodableValue("data"), EncodableValue(std::move(bytes))},
                        {EncodableValue("width"), EncodableValue(int32_t(page.width))},
                        {EncodableValue("height"), EncodableValue(int32_t(page.height))}};
}

}

QCoro::Task<PrintersReply> getPrinters(BinaryMessenger* messenger) {
    const MethodChannel channel(messenger, kChannel);
    const MethodReply reply = co_await channel.invokeMethod(kGetPrinters);
    PrintersReply result;
    if (!reply.isSuccess()) {
        result.failure = failureOf(reply, QStringLiteral("获取打印机失败: "));
        co_return result;
    }
    if (const auto* list = reply.value.get<EncodableList>()) {
        for (const auto& item : *list) {
            const auto* name = item.get<std::string>();
            // One entry that is not text ends the reading. Names read before it stay in `printers`
            // beside the failure, so callers must look at `failure` first.
            if (!name) {
                result.failure = Failure{QStringLiteral("打印机列表中有非文本项"), false};
                co_return result;
            }
            result.printers.append(fromUtf8(*name));
        }
    } else if (!reply.value.isNull()) {
        // A null value passes as an empty list of printers; another type that is not a list is a
        // failure.
        result.failure = Failure{QStringLiteral("打印机列表不是列表"), false};
    }
    co_return result;
}

// The job comes by value: the coroutine owns its pages and can empty them without touching the
// caller's job.
QCoro::Task<PrintReply> printWithCopies(BinaryMessenger* messenger, PrintJob job) {
    EncodableList bitmaps;
    bitmaps.reserve(size_t(job.bitmaps.size()));
    for (const PageMap& page : job.bitmaps) bitmaps.push_back(pageValue(page));
    // Drop our copy of the PNG bytes before the message is built.
    job.bitmaps.clear();
    EncodableMap arguments{{EncodableValue("bitmaps"), EncodableValue(std::move(bitmaps))},
                           {EncodableValue("printerName"), EncodableValue(toUtf8(job.printerName))},
                           {EncodableValue("copies"), EncodableValue(int32_t(job.copies))},
                           {EncodableValue("isDuplex"), EncodableValue(job.isDuplex)},
                           {EncodableValue("saveName"), EncodableValue(toUtf8(job.saveName))}};
    const MethodChannel channel(messenger, kChannel);
    const MethodReply reply = co_await channel.invokeMethod(kPrintWithCopies, EncodableValue(std::move(arguments)));
    PrintReply result;
    if (!reply.isSuccess()) {
        result.failure = failureOf(reply, QStringLiteral("打印失败: "));
        co_return result;
    }
    // A success whose value is not a bool is no failure; `printed` then keeps its default.
    if (const bool* flag = reply.value.get<bool>()) result.printed = *flag;
    co_return result;
}

}
