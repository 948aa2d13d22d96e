#include "tools/print/print_channel_client.h"

#include "platform/method_channel.h"

#include <QCoroTask>

namespace print_channel {
namespace {

QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
std::string toUtf8(const QString& text) { return text.toUtf8().toStdString(); }

Failure failureOf(const MethodReply& reply, const QString& platformPrefix) {
    if (reply.isError()) return {platformPrefix + fromUtf8(reply.errorMessage), true};
    return {QStringLiteral("MissingPluginException(No implementation found for method on channel print_channel)"), false};
}

EncodableValue pageValue(const PageMap& page) {
    EncodableBytes bytes(page.data.begin(), page.data.end());
    return EncodableMap{{EncodableValue("data"), EncodableValue(std::move(bytes))},
                        {EncodableValue("width"), EncodableValue(int32_t(page.width))},
                        {EncodableValue("height"), EncodableValue(int32_t(page.height))}};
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

EncodableValue printArguments(PrintJob job) {
    EncodableList bitmaps;
    bitmaps.reserve(size_t(job.bitmaps.size()));
    for (const PageMap& page : job.bitmaps) bitmaps.push_back(pageValue(page));
    // Drop our copy of the PNG bytes before the message is built.
    job.bitmaps.clear();
    return EncodableValue(EncodableMap{{EncodableValue("bitmaps"), EncodableValue(std::move(bitmaps))},
                                       {EncodableValue("printerName"), EncodableValue(toUtf8(job.printerName))},
                                       {EncodableValue("copies"), EncodableValue(int32_t(job.copies))},
                                       {EncodableValue("isDuplex"), EncodableValue(job.isDuplex)},
                                       {EncodableValue("saveName"), EncodableValue(toUtf8(job.saveName))}});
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

QCoro::Task<PrintReply> printWithCopies(BinaryMessenger* messenger, PrintJob job) {
    const MethodChannel channel(messenger, kChannel);
    EncodableValue arguments = printArguments(std::move(job));
    const MethodReply reply = co_await channel.invokeMethod(kPrintWithCopies, std::move(arguments));
    co_return readPrint(reply);
}

}
