/*
 * Checks how a method channel turns a messenger's raw reply into a MethodReply, through a callback
 * and through co_await. A fake messenger carries encoded calls to a handler that echoes, fails or
 * declines by method name, and the channel decodes the bytes that come back. Replies come either
 * within the call itself or on a later turn of the event loop, and both must give the same
 * results.
 */
#include "platform/method_channel.h"
#include "platform/standard_codec.h"
#include "support/fake_host.h"

#include <QCoroTask>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QByteArray toBytes(const EncodableBytes& b) {
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

// Answers on a later turn of the event loop, as the host's messenger does.
class DeferringMessenger : public FakeMessenger {
public:
    // The lambda copies the channel name and message, since the caller's references may be gone by
    // the time it runs. It also holds this, so the messenger must outlive the pending timer.
    void send(const std::string& channel, const QByteArray& message, Reply reply) override {
        QTimer::singleShot(0, [this, channel, message, reply] { FakeMessenger::send(channel, message, reply); });
    }
};

// Answers in the channel's three ways: an encoded success, an encoded error, or an empty reply,
// which the channel reads as not implemented.
void echoHandler(FakeMessenger& messenger) {
    messenger.setMessageHandler("echo", [](const QByteArray& message, BinaryMessenger::Reply reply) {
        auto call = standard_codec::decodeMethodCall(reinterpret_cast<const uint8_t*>(message.constData()),
                                                     static_cast<size_t>(message.size()));
        if (!call) return reply(QByteArray("\x07", 1));
        if (call->method == "fail") return reply(toBytes(standard_codec::encodeReply(
                                            MethodReply::error("bad", "went wrong", int32_t{7}))));
        if (call->method != "echo") return reply(QByteArray());
        reply(toBytes(standard_codec::encodeReply(MethodReply::success(call->arguments))));
    });
}

// Built outside the coroutine: GCC 12 cannot keep an initializer list's
// array in a coroutine frame.
EncodableValue echoArguments() { return EncodableList{"打印", int64_t{9}}; }

// The second call starts only once the first reply has resumed the coroutine, so the order in out
// is fixed. Both pointers must stay valid until the task ends.
QCoro::Task<> callTwice(const MethodChannel* channel, std::vector<MethodReply>* out) {
    out->push_back(co_await channel->invokeMethod("echo", echoArguments()));
    out->push_back(co_await channel->invokeMethod("fail"));
}

TEST(MethodChannel, CallbackGetsSuccessErrorAndNotImplemented) {
    FakeMessenger messenger;
    echoHandler(messenger);
    MethodChannel channel(&messenger, "echo");
    std::vector<MethodReply> replies;
    auto keep = [&](const MethodReply& r) { replies.push_back(r); };
    channel.invokeMethod("echo", EncodableMap{{"copies", int32_t{2}}}, keep);
    channel.invokeMethod("fail", {}, keep);
    channel.invokeMethod("other", {}, keep);
    // These channels are temporaries; their callbacks have run by the end of the statement because
    // the plain fake answers at once.
    MethodChannel(&messenger, "unregistered").invokeMethod("echo", {}, keep);
    MethodChannel(nullptr, "echo").invokeMethod("echo", {}, keep);

    ASSERT_EQ(replies.size(), 5u);
    EXPECT_TRUE(replies[0].isSuccess());
    EXPECT_EQ(replies[0].value, (EncodableMap{{"copies", int32_t{2}}}));
    EXPECT_TRUE(replies[1].isError());
    EXPECT_EQ(replies[1].errorCode, "bad");
    EXPECT_EQ(replies[1].errorMessage, "went wrong");
    EXPECT_EQ(replies[1].errorDetails, EncodableValue(int32_t{7}));
    EXPECT_TRUE(replies[2].isNotImplemented());
    EXPECT_TRUE(replies[3].isNotImplemented());
    EXPECT_TRUE(replies[4].isNotImplemented());
    // Four of the five calls were sent: the one without a messenger is answered as not implemented
    // and reaches nobody.
    ASSERT_EQ(messenger.sent.size(), 4u);
    EXPECT_EQ(messenger.sent[0].channel, "echo");
}

TEST(MethodChannel, AwaitedCallsResumeWithTheirReplies) {
    for (bool deferred : {false, true}) {
        std::unique_ptr<FakeMessenger> messenger =
            deferred ? std::make_unique<DeferringMessenger>() : std::make_unique<FakeMessenger>();
        echoHandler(*messenger);
        MethodChannel channel(messenger.get(), "echo");
        std::vector<MethodReply> replies;
        auto task = callTwice(&channel, &replies);
        // With the direct messenger both replies are in before callTwice() returns; with the
        // deferring one none is until the event loop runs below.
        EXPECT_EQ(replies.empty(), deferred);
        EXPECT_TRUE(QTest::qWaitFor([&] { return replies.size() == 2; }, 2000));
        ASSERT_EQ(replies.size(), 2u);
        EXPECT_EQ(replies[0].value, (EncodableList{"打印", int64_t{9}}));
        EXPECT_EQ(replies[1].errorCode, "bad");
    }
}

TEST(MethodChannel, AnUndecodableReplyBecomesAnError) {
    FakeMessenger messenger;
    messenger.setMessageHandler("x", [](const QByteArray&, BinaryMessenger::Reply reply) {
        // The length must be given: the data starts with a zero byte, and without a length it
        // would be cut to an empty reply, which means not implemented, not an error.
        reply(QByteArray("\x00\x05", 2));
    });
    MethodReply got;
    MethodChannel(&messenger, "x").invokeMethod("m", {}, [&](const MethodReply& r) { got = r; });
    EXPECT_TRUE(got.isError());
    EXPECT_EQ(got.errorCode, MethodChannel::kMalformedReplyCode);
}

}
