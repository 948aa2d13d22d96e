#pragma once
// The client's end of a method channel: calls a method of the host by
// name over the binary messenger, with the standard method codec, and
// hands back its reply (success value, error or not-implemented).

#include "platform/binary_messenger.h"
#include "platform/method_call.h"

#include <QCoroFwd>
#include <functional>
#include <string>

class MethodChannel {
public:
    using ReplyCallback = std::function<void(const MethodReply&)>;

    // Reply code of a reply that cannot be decoded.
    static inline const std::string kMalformedReplyCode = "malformed_reply";

    MethodChannel(BinaryMessenger* messenger, std::string name);

    const std::string& name() const { return _name; }

    // The callback runs once, on the UI thread. No messenger, or no handler
    // on the other end, gives the not-implemented reply.
    void invokeMethod(const std::string& method, const EncodableValue& arguments, ReplyCallback callback) const;
    QCoro::Task<MethodReply> invokeMethod(std::string method, EncodableValue arguments = {}) const;
    // A call the caller encoded itself (standard_codec), for one too large
    // to build twice.
    QCoro::Task<MethodReply> invokeEncoded(QByteArray message) const;

private:
    BinaryMessenger* _messenger;
    std::string _name;
};
