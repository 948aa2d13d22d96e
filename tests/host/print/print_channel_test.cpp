#include "cups_pdf.h"
#include "host_messenger.h"
#include "platform/method_channel.h"
#include "print/qt_print_backend.h"
#include "platform/standard_codec.h"
#include "print_channel.h"

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <sstream>

namespace {

EncodableBytes pngPage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return EncodableBytes(bytes.begin(), bytes.end());
}

MethodReply call(const MethodChannel& channel, const std::string& method, const EncodableValue& arguments = {}) {
    std::optional<MethodReply> reply;
    channel.invokeMethod(method, arguments, [&](const MethodReply& r) { reply = r; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return reply.has_value(); }, 60000));
    return reply.value_or(MethodReply::error("timeout", ""));
}

class PrintChannelTest : public ::testing::Test {
protected:
    std::ostringstream out, err;
    QtPrintBackend backend{out, err};
    HostMessenger messenger;
    std::optional<PrintChannel> printChannel{std::in_place, &messenger, &backend};
    MethodChannel client{&messenger, "print_channel"};
};

TEST_F(PrintChannelTest, APrinterNameFromGetPrintersPrintsOnThatPrinter) {
    const MethodReply printers = call(client, "getPrinters");
    ASSERT_TRUE(printers.isSuccess());
    const auto* names = printers.value.get<EncodableList>();
    ASSERT_TRUE(names);
    const std::string wanted = cups_pdf::printerName().toStdString();
    auto found = std::find(names->begin(), names->end(), EncodableValue(wanted));
    ASSERT_NE(found, names->end()) << "run scripts/test.d/cups";

    const QString job = cups_pdf::uniqueJobName("channel");
    const MethodReply printed = call(client, "printWithCopies", EncodableMap{
        {"printerName", *found},
        {"bitmaps", EncodableList{EncodableMap{{"data", pngPage(620, 877)}, {"width", int32_t{620}}, {"height", int32_t{877}}}}},
        {"copies", int32_t{1}},
        {"isDuplex", false},
        {"saveName", job.toStdString()},
    });
    ASSERT_TRUE(printed.isSuccess());
    EXPECT_EQ(printed.value, EncodableValue(true));
    const QString pdf = cups_pdf::waitForPdf(job);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(cups_pdf::pdfInfo(pdf).pages, 1);
}

TEST_F(PrintChannelTest, ErrorsAndUnknownMethodsCrossTheChannel) {
    const MethodReply missing = call(client, "printWithCopies", EncodableMap{{"bitmaps", EncodableList{}}});
    ASSERT_TRUE(missing.isError());
    EXPECT_EQ(missing.errorCode, "invalid_arguments");
    EXPECT_EQ(missing.errorMessage, "No printerName provided");
    EXPECT_TRUE(call(client, "cancelJob").isNotImplemented());
}

TEST_F(PrintChannelTest, AMessageThatIsNoCallGetsAnError) {
    std::optional<QByteArray> answer;
    messenger.send("print_channel", QByteArray("\x0c\xff", 2), [&](const QByteArray& a) { answer = a; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 2000));
    auto reply = standard_codec::decodeReply(reinterpret_cast<const uint8_t*>(answer->constData()), answer->size());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->errorCode, PrintChannel::kMalformedCallCode);
}

TEST_F(PrintChannelTest, TheChannelClosesWithItsOwner) {
    printChannel.reset();
    EXPECT_TRUE(call(client, "getPrinters").isNotImplemented());
}

}
