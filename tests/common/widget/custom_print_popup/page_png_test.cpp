// A rendered page becomes a PNG of the page on white paper.

#include "tools/print/page_png.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <cstdlib>

namespace {

// Builds small images in memory, encodes them with encodePagePng and decodes the PNG with QImage
// to compare pixels. Flat colours are held to fixed values, a sparse page to what QPainter draws
// on white, and an opaque picture to itself at several levels. The first two tests also repeat
// each image in straight and premultiplied form, since both must print alike.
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
        // Filled in straight ARGB and converted afterwards, so both formats start from the same
        // colour. For 0x80000000 the alpha is 128, which leaves 127 of the white's 255, hence 0x7f
        // in each channel.
        QImage image(3, 2, QImage::Format_ARGB32);
        for (const auto& c : cases) {
            image.fill(QColor::fromRgba(c.rendered));
            const std::optional<QByteArray> png = encodePagePng(image.convertToFormat(format), 1);
            ASSERT_TRUE(png);
            const QImage decoded = QImage::fromData(*png, "PNG");
            ASSERT_EQ(decoded.size(), QSize(3, 2));
            // Opposite corners, so that both the first and the last row and column are read.
            for (QPoint at : {QPoint(0, 0), QPoint(2, 1)})
                EXPECT_EQ(decoded.pixel(at), c.printed) << std::hex << c.rendered << " format " << std::dec << format;
        }
    }
}

TEST(PagePng, APageWithoutColourIsGreyAndPrintsTheSame) {
    // Black text with its anti-aliased edges, and a grey rule; then one
    // pixel of colour, which makes the page RGB.
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int x = 0; x < 40; ++x) {
        image.setPixel(x, 3, qRgba(0, 0, 0, 255));
        // The alpha climbs from 0 to 39 * 6 = 234, so this row runs from bare paper to nearly full
        // ink.
        image.setPixel(x, 4, qRgba(0, 0, 0, (x * 6) & 0xff));
        image.setPixel(x, 20, qRgba(128, 128, 128, 200));
    }
    for (bool colour : {false, true}) {
        QImage page = image;
        if (colour) page.setPixel(7, 25, qRgba(200, 10, 10, 255));
        for (QImage::Format format : {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied}) {
            const std::optional<QByteArray> png = encodePagePng(page.convertToFormat(format), 1);
            // Byte 25, read below, follows the 8-byte signature, 8 bytes of chunk length and type,
            // 8 of width and height, and the bit depth.
            ASSERT_TRUE(png);
            // IHDR's colour type: 0 grey, 2 RGB.
            EXPECT_EQ(int(png->at(25)), colour ? 2 : 0) << format;
            const QImage decoded = QImage::fromData(*png, "PNG").convertToFormat(QImage::Format_RGB32);
            QImage onWhite(page.size(), QImage::Format_RGB32);
            onWhite.fill(Qt::white);
            // The temporary painter ends with this statement, so onWhite is finished before its
            // pixels are read.
            QPainter(&onWhite).drawImage(0, 0, page);
            for (int y = 0; y < page.height(); ++y)
                for (int x = 0; x < page.width(); ++x) {
                    const QRgb want = onWhite.pixel(x, y), got = decoded.pixel(x, y);
                    // Two blends may round differently, so a small difference is accepted.
                    ASSERT_LE(std::abs(qRed(want) - qRed(got)) + std::abs(qBlue(want) - qBlue(got)), 2)
                        << x << "," << y << " colour " << colour << " format " << format;
                }
        }
    }
}

TEST(PagePng, RowsOfAPictureSurviveTheRoundTrip) {
    QImage image(37, 23, QImage::Format_ARGB32);
    // Red reaches 252 and green 242 without wrapping; the product reaches 792 and needs the mask.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(7 * x, 11 * y, (x * y) & 0xff));
    for (int level : {0, 1, 9}) {
        const std::optional<QByteArray> png = encodePagePng(image, level);
        ASSERT_TRUE(png);
        EXPECT_EQ(QImage::fromData(*png, "PNG").convertToFormat(QImage::Format_ARGB32), image) << level;
    }
}

}
