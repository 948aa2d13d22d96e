/*
 * Encodes a method call, sends it under the channel's name and decodes the answer into a
 * MethodReply, handed to a callback or to a waiting coroutine. Both ways meet in sendEncoded(),
 * where a null messenger becomes a NotImplemented reply and an undecodable answer an Error reply.
 */
#include "platform/method_channel.h"

#include "platform/standard_codec.h"

#include <QCoroTask>
#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

namespace {

MethodReply decodeAnswer(const QByteArray& answer) {
    auto reply = standard_codec::decodeReply(reinterpret_cast<const uint8_t*>(answer.constData()),
                                             static_cast<size_t>(answer.size()));
    if (!reply) return MethodReply::error(MethodChannel::kMalformedReplyCode, "The reply cannot be decoded");
    return *reply;
}

void sendEncoded(BinaryMessenger* messenger, const std::string& channel, const QByteArray& message,
                 MethodChannel::ReplyCallback callback) {
    if (!messenger) {
        // Here the callback runs before this function returns, which ReplyAwaiter has to allow
        // for.
        callback(MethodReply::notImplemented());
        return;
    }
    messenger->send(channel, message, [callback = std::move(callback)](const QByteArray& answer) {
        callback(decodeAnswer(answer));
    });
}

QByteArray encodedCall(const std::string& method, const EncodableValue& arguments) {
    const EncodableBytes bytes = standard_codec::encodeMethodCall({method, arguments});
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// Suspends until the reply arrives; a reply given before the call returns
// (an in-process messenger) does not suspend at all.
class ReplyAwaiter {
public:
    ReplyAwaiter(BinaryMessenger* messenger, std::string channel, QByteArray message)
        : _messenger(messenger), _channel(std::move(channel)), _message(std::move(message)),
          _state(std::make_shared<State>()) {}

    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> handle) {
        // The callback holds its own share of the state, because resuming may finish the coroutine
        // and destroy this awaiter while the callback is still running.
        std::shared_ptr<State> state = _state;
        // The message is the caller's to let go of once it is sent: a large
        // one must not wait here, a second copy, for the reply.
        sendEncoded(_messenger, _channel, std::exchange(_message, {}), [state](const MethodReply& reply) {
            state->reply = reply;
            // Not yet suspended means that the reply came during the send: no handle is stored
            // yet, and await_suspend() continues the coroutine itself.
            if (state->suspended) state->handle.resume();
        });
        // Returning false resumes the coroutine at once. No lock guards this check and the flag
        // set below, so the reply must not arrive on another thread in between.
        if (state->reply) return false;
        state->handle = handle;
        state->suspended = true;
        return true;
    }
    MethodReply await_resume() { return std::move(*_state->reply); }

private:
    struct State {
        std::optional<MethodReply> reply;
        std::coroutine_handle<> handle;
        bool suspended = false;
    };
    BinaryMessenger* _messenger;
    std::string _channel;
    QByteArray _message;
    std::shared_ptr<State> _state;
};

// The channel and message are taken by value, so they live in the coroutine's frame and not with
// the caller.
QCoro::Task<MethodReply> invokeAsync(BinaryMessenger* messenger, std::string channel, QByteArray message) {
    co_return co_await ReplyAwaiter(messenger, std::move(channel), std::move(message));
}

}

MethodChannel::MethodChannel(BinaryMessenger* messenger, std::string name)
    : _messenger(messenger), _name(std::move(name)) {}

void MethodChannel::invokeMethod(const std::string& method, const EncodableValue& arguments,
                                 ReplyCallback callback) const {
    sendEncoded(_messenger, _name, encodedCall(method, arguments), std::move(callback));
}

QCoro::Task<MethodReply> MethodChannel::invokeMethod(std::string method, EncodableValue arguments) const {
    // Nothing of this object is used after the first suspension.
    return invokeAsync(_messenger, _name, encodedCall(method, arguments));
}

// Takes a message already in the form encodedCall() produces; it is passed on without a check.
QCoro::Task<MethodReply> MethodChannel::invokeEncoded(QByteArray message) const {
    return invokeAsync(_messenger, _name, std::move(message));
}
