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

// Pages added one by one as they are rendered make the same call, whatever
// their count takes to write (it is known only at the end: a page left out
// makes one fewer), and the kept pages are views into it.
TEST(PrintCallEncoding, PagesAddedAsTheyComeMakeTheSameCallWhateverTheirCount) {
    const print_channel::PrintJob job{QStringLiteral("测试打印机-PDF"), 2, true, QStringLiteral("英语阅读")};
    for (const int count : {0, 1, 253, 254, 300, 70000}) {
        SCOPED_TRACE(count);
        QList<PageMap> pages;
        EncodableList bitmaps;
        for (int i = 0; i < count; ++i) {
            pages.append(page(1 + i % 300, char('a' + i % 26), 100 + i, 200 + i));
            bitmaps.push_back(pageValue(pages.back()));
        }
        print_channel::PrintCallWriter writer(job);
        for (const PageMap& p : pages) writer.add(p);
        EXPECT_EQ(writer.pageCount(), count);
        QList<PageMap> kept;
        const QByteArray message = writer.finish(&kept);

        const EncodableValue expected = EncodableMap{
            {"bitmaps", std::move(bitmaps)},
            {"printerName", "测试打印机-PDF"},
            {"copies", int32_t{2}},
            {"isDuplex", true},
            {"saveName", "英语阅读"},
        };
        const EncodableBytes bytes = standard_codec::encodeMethodCall({"printWithCopies", expected});
        ASSERT_EQ(message.toStdString(), std::string(bytes.begin(), bytes.end()));
        ASSERT_EQ(kept.size(), pages.size());
        for (qsizetype i = 0; i < kept.size(); ++i) {
            ASSERT_EQ(kept[i].data, pages[i].data) << i;
            EXPECT_EQ(kept[i].width, pages[i].width);
            EXPECT_GE(kept[i].data.constData(), message.constData());
            EXPECT_LE(kept[i].data.constData() + kept[i].data.size(), message.constData() + message.size());
        }
    }
}

}
