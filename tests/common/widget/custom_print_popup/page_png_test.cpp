// A rendered page becomes a PNG of the page on white paper.

#include "common/widget/custom_print_popup/page_png.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(PagePng, EveryPixelIsLaidOnWhitePaper) {
    const struct {
        QRgb rendered;  // straight (not premultiplied) ARGB
        QRgb printed;
    } cases[] = {
        {0x00000000, 0xffffffff},  // the bare paper, which the renderer leaves transparent
        {0xff000000, 0xff000000},  // ink
        {0xff1d60fc, 0xff1d60fc},
        {0x80000000, 0xff7f7f7f},  // an anti-aliased edge: half ink, half paper
        {0x05808080, 0xfffdfdfd},
    };
    for (QImage::Format format : {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied}) {
        QImage image(3, 2, QImage::Format_ARGB32);
        for (const auto& c : cases) {
            image.fill(QColor::fromRgba(c.rendered));
            const std::optional<QByteArray> png = encodePagePng(image.convertToFormat(format), 1);
            ASSERT_TRUE(png);
            const QImage decoded = QImage::fromData(*png, "PNG");
            ASSERT_EQ(decoded.size(), QSize(3, 2));
            for (QPoint at : {QPoint(0, 0), QPoint(2, 1)})
                EXPECT_EQ(decoded.pixel(at), c.printed) << std::hex << c.rendered << " format " << std::dec << format;
        }
    }
}

TEST(PagePng, RowsOfAPictureSurviveTheRoundTrip) {
    QImage image(37, 23, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(7 * x, 11 * y, (x * y) & 0xff));
    for (int level : {0, 1, 9}) {
        const std::optional<QByteArray> png = encodePagePng(image, level);
        ASSERT_TRUE(png);
        EXPECT_EQ(QImage::fromData(*png, "PNG").convertToFormat(QImage::Format_ARGB32), image) << level;
    }
}

}
