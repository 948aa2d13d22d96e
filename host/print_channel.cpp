#include "print_channel.h"

#include "platform/standard_codec.h"
#include "print/print_channel_handler.h"

PrintChannel::PrintChannel(BinaryMessenger* messenger, PrintBackend* backend) : _messenger(messenger) {
    _messenger->setMessageHandler(kPrintChannelName, [backend](const QByteArray& message, BinaryMessenger::Reply reply) {
        const auto call = standard_codec::decodeMethodCall(reinterpret_cast<const uint8_t*>(message.constData()),
                                                           static_cast<size_t>(message.size()));
        const MethodReply answer = call ? HandlePrintChannelCall(*call, *backend)
                                        : MethodReply::error(kMalformedCallCode, "The call cannot be decoded");
        const EncodableBytes bytes = standard_codec::encodeReply(answer);
        reply(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    });
}

PrintChannel::~PrintChannel() { _messenger->setMessageHandler(kPrintChannelName, {}); }
