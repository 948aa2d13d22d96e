// The print call as the dialog writes it: the same bytes the host has
// always read, written from the pages into one message, with the pages
// moved into it so that a book is held once.

#include "platform/standard_codec.h"
#include "tools/print/print_channel_client.h"

#include <gtest/gtest.h>

namespace {

PageMap page(int size, char fill, int width, int height) { return PageMap{QByteArray(size, fill), width, height, {}}; }

EncodableValue pageValue(const PageMap& p) {
    return EncodableMap{{"data", EncodableBytes(p.data.begin(), p.data.end())},
                        {"width", int32_t(p.width)},
                        {"height", int32_t(p.height)}};
}

TEST(PrintCallEncoding, TheMessageIsTheCallAndThePagesLiveInIt) {
    QList<PageMap> pages{page(300, 'a', 2480, 3508), page(100000, 'b', 3508, 2480)};
    const QList<PageMap> before = pages;
    // What is printed only from the dialog's list lets go of its bytes.
    const QByteArray firstBytes = pages[0].data;
    const print_channel::PrintJob job{QStringLiteral("办公室打印机"), 3, false, QStringLiteral("Brellin资料 共2份")};

    const QByteArray message = print_channel::encodePrintWithCopies(job, pages);

    const EncodableValue expected = EncodableMap{
        {"bitmaps", EncodableList{pageValue(before[0]), pageValue(before[1])}},
        {"printerName", "办公室打印机"},
        {"copies", int32_t{3}},
        {"isDuplex", false},
        {"saveName", "Brellin资料 共2份"},
    };
    EXPECT_EQ(message.toStdString(), [&] {
        const EncodableBytes bytes = standard_codec::encodeMethodCall({"printWithCopies", expected});
        return std::string(bytes.begin(), bytes.end());
    }());

    ASSERT_EQ(pages.size(), 2);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].data, before[i].data);
        EXPECT_EQ(pages[i].width, before[i].width);
        EXPECT_EQ(pages[i].height, before[i].height);
        // Inside the message, which it keeps alive.
        EXPECT_GE(pages[i].data.constData(), message.constData());
        EXPECT_LE(pages[i].data.constData() + pages[i].data.size(), message.constData() + message.size());
        EXPECT_TRUE(pages[i].keepAlive);
    }
    EXPECT_NE(pages[0].data.constData(), firstBytes.constData());

    // A reprint sends the pages from where they are now.
    const QByteArray again = print_channel::encodePrintWithCopies(job, pages);
    EXPECT_EQ(again, message);
    const QList<PageMap> kept = pages;
    pages.clear();
    EXPECT_EQ(kept[1].data, before[1].data);
}

}
