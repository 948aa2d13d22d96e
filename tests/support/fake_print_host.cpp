/*
 * Decodes each message on the channel, records the call, picks a scripted or default reply by
 * method name and sends it back encoded, at once or after a delay.
 */
#include "support/fake_print_host.h"

#include "platform/standard_codec.h"

#include <QTimer>

void FakePrintHost::install(FakeMessenger& messenger) {
    // Captures this, so the object must outlive the messenger's use of the handler.
    messenger.setMessageHandler("print_channel", [this](const QByteArray& message, BinaryMessenger::Reply reply) {
        auto call = standard_codec::decodeMethodCall(reinterpret_cast<const uint8_t*>(message.constData()),
                                                     size_t(message.size()));
        // Stays the answer for a message that does not decode, which goes unrecorded, and for
        // other methods, which are recorded.
        MethodReply answer = MethodReply::notImplemented();
        if (call) {
            calls.push_back(*call);
            if (call->method == "getPrinters") {
                if (printersReply) {
                    answer = *printersReply;
                } else {
                    EncodableList names;
                    for (const QString& p : printers) names.emplace_back(p.toUtf8().toStdString());
                    answer = MethodReply::success(EncodableValue(std::move(names)));
                }
            } else if (call->method == "printWithCopies") {
                // The call is already in the list, so the first print passes 1, the second 2.
                answer = printReply ? printReply(int(callsOf("printWithCopies").size()))
                                    : MethodReply::success(EncodableValue(true));
            }
        }
        const EncodableBytes bytes = standard_codec::encodeReply(answer);
        const QByteArray encoded(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
        // The timer fires after this handler has returned, so its lambda holds copies.
        if (call && call->method == "printWithCopies" && printReplyDelayMs > 0)
            QTimer::singleShot(printReplyDelayMs, [reply, encoded] { reply(encoded); });
        else
            reply(encoded);
    });
}

// The pointers lead into calls and hold only until another call is recorded.
std::vector<const MethodCall*> FakePrintHost::callsOf(const std::string& method) const {
    std::vector<const MethodCall*> out;
    for (const auto& c : calls)
        if (c.method == method) out.push_back(&c);
    return out;
}
