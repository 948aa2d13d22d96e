/*
 * Drives the print channel from the client's side: calls are encoded, cross a HostMessenger, reach
 * PrintChannel and come back as replies. The fixture prints through the real CUPS back end to a
 * virtual PDF printer, so its printing tests need that queue to be set up; the test of oversized
 * calls uses a fake instead. Replies arrive through the Qt event loop, which the tests must keep
 * turning while they wait. Several tests depend on when things happen: what the queue shows at the
 * moment of the reply, and what becomes of a call or a job once its channel is gone.
 */
#include "cups_pdf.h"
#include "fake_print_backend.h"
#include "host_messenger.h"
#include "platform/method_channel.h"
#include "print/cups_job.h"
#include "print/cups_print_backend.h"
#include "platform/standard_codec.h"
#include "print_channel.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// RGB32 carries no alpha, unlike the pages of alphaPage, and a single colour keeps the encoded
// page small.
EncodableBytes pngPage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return EncodableBytes(bytes.begin(), bytes.end());
}

// A page the back end has to decode and compress again (it has alpha), so
// that a book of them keeps the spool thread busy for a while.
EncodableBytes alphaPage(int width, int height, int shade) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The colour changes from pixel to pixel, so there is real work in compressing the page.
        // With shade 0, the pixel at x = 10, y = 2 gets red 70, green 6 and blue 8.
        for (int x = 0; x < width; ++x) row[x] = qRgba((x * 7 + shade) & 255, (y * 3) & 255, (x ^ y) & 255, 255);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return EncodableBytes(bytes.begin(), bytes.end());
}

EncodableMap bookCall(const QString& job, int pages) {
    // Encoded once and copied into each entry, so that a long book costs the test little time
    // before the call.
    const EncodableBytes page = alphaPage(868, 1228, 0);
    EncodableList bitmaps;
    for (int i = 0; i < pages; ++i)
        bitmaps.push_back(EncodableMap{{"data", page}, {"width", int32_t{868}}, {"height", int32_t{1228}}});
    return EncodableMap{{"printerName", cups_pdf::printerName().toStdString()},
                        {"bitmaps", std::move(bitmaps)},
                        {"copies", int32_t{1}},
                        {"isDuplex", true},
                        {"saveName", job.toStdString()}};
}

// Turns an asynchronous call into a blocking one. The wait keeps the event loop running, so timers
// and replies on this thread are still served meanwhile.
MethodReply call(const MethodChannel& channel, const std::string& method, const EncodableValue& arguments = {}) {
    std::optional<MethodReply> reply;
    channel.invokeMethod(method, arguments, [&](const MethodReply& r) { reply = r; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return reply.has_value(); }, 60000));
    // After a timeout the caller gets an error reply, not an empty optional, and its own checks
    // fail in the ordinary way.
    return reply.value_or(MethodReply::error("timeout", ""));
}

// Members are destroyed in reverse order, so the client and the channel go before the messenger
// they point to, and the streams given to the back end are declared ahead of it. The channel is
// optional so that a test can end it early with reset() while the messenger and the client live
// on.
class PrintChannelTest : public ::testing::Test {
protected:
    std::ostringstream out, err;
    std::shared_ptr<CupsPrintBackend> backend = std::make_shared<CupsPrintBackend>(out, err);
    HostMessenger messenger;
    std::optional<PrintChannel> printChannel{std::in_place, &messenger, backend};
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

    // The job name is how the PDF is found again, so it must not match one from an earlier run.
    const QString job = cups_pdf::uniqueJobName("channel");
    // The printer name goes back as the very value getPrinters returned, so a name altered on its
    // way through the codec would show up here.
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
    // Other arguments are missing too; printerName is checked first, so its message is the one
    // expected.
    const MethodReply missing = call(client, "printWithCopies", EncodableMap{{"bitmaps", EncodableList{}}});
    ASSERT_TRUE(missing.isError());
    EXPECT_EQ(missing.errorCode, "invalid_arguments");
    EXPECT_EQ(missing.errorMessage, "No printerName provided");
    EXPECT_TRUE(call(client, "cancelJob").isNotImplemented());
}

TEST_F(PrintChannelTest, AMessageThatIsNoCallGetsAnError) {
    std::optional<QByteArray> answer;
    // Sent as raw bytes, since MethodChannel would encode a proper call. The message begins with a
    // list where a method name belongs, and it ends before the list's length is complete.
    messenger.send("print_channel", QByteArray("\x0c\xff", 2), [&](const QByteArray& a) { answer = a; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 2000));
    auto reply = standard_codec::decodeReply(reinterpret_cast<const uint8_t*>(answer->constData()), answer->size());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->errorCode, PrintChannel::kMalformedCallCode);
}

// Every value of a message costs tens of bytes once decoded, and its time
// on the window thread, however little it takes in the message: a
// well-formed list of 64 MiB of nulls would take gigabytes and seconds.
// A call of more values than a book of thousands of pages has is refused
// as malformed before it is decoded, wherever its values are; a book of
// 311 pages still prints.
TEST(PrintChannelItems, ACallOfTooManyValuesIsRefusedUndecodedAndABookStillPrints) {
    // Builds a list of nulls behind `before`: the list tag 12, then 255 to announce a four-byte
    // count, the count, and one zero byte per null.
    auto nulls = [](const QByteArray& before) {
        const uint32_t count = (64u << 20) - uint32_t(before.size()) - 5;
        QByteArray message = before;
        message += char(12);
        message += char(255);
        // The count goes low byte first. Behind the 17 bytes of `method` it is 67108842, or
        // 0x03ffffea, written as ea ff ff 03.
        for (int i = 0; i < 4; ++i) message += char((count >> (8 * i)) & 0xff);
        message.append(qsizetype(count), '\0');
        return message;
    };
    // A string is its tag 7, its length and its text; 0x0f is the 15 letters of printWithCopies.
    const QByteArray method = QByteArray("\x07\x0f") + "printWithCopies";
    EncodableList book;
    const EncodableBytes page = pngPage(62, 88);
    for (int i = 0; i < 311; ++i)
        book.push_back(EncodableMap{{"data", page}, {"width", int32_t{62}}, {"height", int32_t{88}}});
    // Within this test the name hides the function bookCall above.
    const EncodableBytes bookCall = standard_codec::encodeMethodCall(
        {"printWithCopies", EncodableMap{{"printerName", std::string("打印机")},
                                         {"bitmaps", std::move(book)},
                                         {"copies", int32_t{1}},
                                         {"isDuplex", false},
                                         {"saveName", std::string("书")}}});
    struct Case {
        const char* name;
        QByteArray message;
        bool refused;
    };
    // The second case puts the nulls one level down, as the value of "bitmaps" in a map of one
    // entry. That key stays a literal of its own: written straight after \x07, its b would be read
    // as another hex digit of the escape.
    const Case cases[] = {
        {"a list of nulls for its arguments", nulls(method), true},
        {"a list of nulls for its pages", nulls(method + QByteArray("\x0d\x01\x07\x07") + "bitmaps"), true},
        {"a book of 311 pages",
         QByteArray(reinterpret_cast<const char*>(bookCall.data()), qsizetype(bookCall.size())), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fake answers at once and keeps the job, so the 311 pages can be counted without a
        // printer.
        auto backend = std::make_shared<FakePrintBackend>();
        HostMessenger messenger;
        PrintChannel channel(&messenger, backend);
        std::optional<QByteArray> answer;
        QElapsedTimer timer;
        timer.start();
        messenger.send("print_channel", c.message, [&](const QByteArray& a) { answer = a; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 30000));
        const auto reply = standard_codec::decodeReply(reinterpret_cast<const uint8_t*>(answer->constData()),
                                                       size_t(answer->size()));
        ASSERT_TRUE(reply);
        if (c.refused) {
            // The time limit is what shows that the list was not decoded first; the error code
            // alone would look the same either way.
            EXPECT_LT(timer.elapsed(), 1000);
            EXPECT_EQ(reply->errorCode, PrintChannel::kMalformedCallCode);
            EXPECT_EQ(backend->jobs, 0);
        } else {
            EXPECT_TRUE(reply->isSuccess()) << reply->errorMessage;
            ASSERT_TRUE(backend->job);
            EXPECT_EQ(backend->job->pages.size(), 311u);
        }
    }
}

TEST_F(PrintChannelTest, TheWindowKeepsAnsweringWhileABookSpools) {
    const QString job = cups_pdf::uniqueJobName("book");
    const EncodableMap arguments = bookCall(job, 100);
    QElapsedTimer clock;
    qint64 last = 0, longestGap = 0;
    int ticks = 0;
    QTimer timer;
    timer.setInterval(5);
    // Each tick measures the time since the one before, the first since clock.start(). Anything
    // that blocks this thread between two ticks shows up as one long gap.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        longestGap = std::max(longestGap, clock.elapsed() - last);
        last = clock.elapsed();
    });
    clock.start();
    timer.start();
    const MethodReply printed = call(client, "printWithCopies", arguments);
    const qint64 took = clock.elapsed();
    timer.stop();
    ASSERT_TRUE(printed.isSuccess());
    EXPECT_EQ(printed.value, EncodableValue(true));
    // A job on the window thread would stop the timer for the whole job.
    EXPECT_GE(ticks, std::max<qint64>(3, took / 5 / 10)) << took << " ms";
    // The tick count above asks for a tenth of the ideal number: a job of 2000 ms could give 400
    // ticks and needs 40. One long stall could still pass that, so the longest gap has its own
    // limit.
    EXPECT_LT(longestGap, 1000) << took << " ms";
    // The whole job is with CUPS when the reply comes (its PDF takes the
    // virtual printer half a minute more).
    EXPECT_TRUE(cups_pdf::jobAttributes(job).found);
    // The PDF is not needed here, and the printer would otherwise stay busy with 100 pages while
    // later tests wait for theirs.
    cups_pdf::cancelJob(job);
}

// The reply comes once the whole document is with the queue, though the
// pages stream into it as the host looks at them: a job whose document is
// still arriving shows "job-incoming", and at the reply it no longer does.
TEST_F(PrintChannelTest, TheReplyComesOnlyOnceTheWholeJobIsSpooled) {
    {
        // First a check of the probe itself: a job given just the first line of its document must
        // show "job-incoming". Without that, its absence at the reply below would mean nothing.
        const QString arriving = cups_pdf::uniqueJobName("arriving");
        CupsJob writing;
        ASSERT_TRUE(writing.Start(cups_pdf::printerName().toStdString(), arriving.toStdString(), 1, 1, false));
        const std::string start = "%PDF-1.4\n";
        writing.write(reinterpret_cast<const unsigned char*>(start.data()), start.size());
        const auto jobs = cups_pdf::jobsNamed(arriving, "not-completed");
        ASSERT_EQ(jobs.size(), 1);
        ASSERT_TRUE(jobs[0].reasons.contains("job-incoming")) << "an arriving job is not seen, so this proves nothing";
    }
    const QString job = cups_pdf::uniqueJobName("whole");
    std::optional<QList<cups_pdf::QueuedJob>> atReply;
    std::optional<MethodReply> reply;
    client.invokeMethod("printWithCopies", bookCall(job, 40), [&](const MethodReply& r) {
        // The queue is read inside the callback, at the moment of the reply. Read after the wait,
        // a job still arriving at the reply could have finished by then. It is also stored before
        // `reply`, whose arrival ends the wait.
        atReply = cups_pdf::jobsNamed(job, "all");
        reply = r;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return reply.has_value(); }, 120000));
    ASSERT_TRUE(reply->isSuccess());
    EXPECT_EQ(reply->value, EncodableValue(true));
    ASSERT_EQ(atReply->size(), 1);
    EXPECT_FALSE(atReply->front().reasons.contains("job-incoming")) << atReply->front().reasons.join(' ').toStdString();
    // A job that was held or cancelled would lack "job-incoming" too, so these states are ruled
    // out.
    EXPECT_NE(atReply->front().state, IPP_JSTATE_HELD);
    EXPECT_NE(atReply->front().state, IPP_JSTATE_CANCELED);
    cups_pdf::cancelJob(job);
}

TEST_F(PrintChannelTest, AJobOutlivesTheChannelAndItsReplyIsDropped) {
    const QString job = cups_pdf::uniqueJobName("orphan");
    bool answered = false;
    client.invokeMethod("printWithCopies", bookCall(job, 12), [&](const MethodReply&) { answered = true; });
    // The call reaches the host, then the window goes while the job spools:
    // nobody is there for its reply.
    QTest::qWait(20);
    printChannel.reset();
    // Blocks until the spooling is over. It is static, so it can be called with the channel
    // already gone.
    PrintChannel::WaitForSpooledJobs();
    // Turns the event loop once more, so that a reply posted at the end of the job would have its
    // chance to arrive before `answered` is checked.
    QTest::qWait(50);
    EXPECT_FALSE(answered);
    const QString pdf = cups_pdf::waitForPdf(job);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(cups_pdf::pdfInfo(pdf).pages, 12);
    // The complete PDF and this single message show that the job ran to its end and was not cut
    // short with the channel.
    EXPECT_EQ(out.str(), "Print job completed successfully\n");
}

TEST_F(PrintChannelTest, ACallWhoseChannelWentBeforeItArrivedFindsNoHandler) {
    std::optional<MethodReply> reply;
    client.invokeMethod("getPrinters", {}, [&](const MethodReply& r) { reply = r; });
    // No event loop turn comes between the call and this reset, so the message is still on its way
    // when its handler goes.
    printChannel.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return reply.has_value(); }, 2000));
    EXPECT_TRUE(reply->isNotImplemented());
}

// The messenger outlives the channel, so the channel has to take its handler away when it ends; a
// handler left behind would run on a destroyed object. The client gets an answer at once and does
// not wait for the timeout.
TEST_F(PrintChannelTest, TheChannelClosesWithItsOwner) {
    printChannel.reset();
    EXPECT_TRUE(call(client, "getPrinters").isNotImplemented());
}

}
