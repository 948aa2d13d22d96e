// The client encodes a page's rows in bands, each deflated on its own
// thread, and joins them into the page's one zlib stream: whatever the
// bands and threads, the host takes the PNG as the client sent it (its
// rows proved and passed through) and it shows the page on white.

#include "print/pdf_spool_pages.h"
#include "print/png_image_data.h"
#include "tools/print/page_png.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// A page of text-like strokes over paper, with a photograph's noisy rows
// from `photoTop` to `photoBottom` in colour unless `grey`.
QImage page(int width, int height, int photoTop, int photoBottom, bool grey) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    // Each stroke ends at a different place, so that neighbouring strokes are not copies: at width
    // 40, row 2 ends at x 34 and row 11 at x 25. A page one row high gets no stroke.
    for (int y = 2; y < height; y += 9) painter.drawLine(3, y, width - 4 - (y % 17), y);
    // The painter lets go of the image before setPixel writes to it.
    painter.end();
    // The fixed seed repeats the same noise on each run, so a failing case can be reproduced.
    QRandomGenerator random(7);
    // Photo rows outside the image are clamped away, and equal bounds leave a page of strokes
    // only.
    for (int y = std::max(photoTop, 0); y < std::min(photoBottom, height); ++y)
        for (int x = width / 8; x < width - width / 8; ++x) {
            // Stays within 0 to 238, so no channel overflows: a light of 100 in colour gives 100,
            // 188, 205.
            const int light = (x * 3 + y * 5) % 200 + int(random.bounded(40));
            image.setPixel(x, y, grey ? qRgb(light, light, light)
                                      : qRgb(light, (light * 7) % 256, 255 - light / 2));
        }
    return image;
}

QImage onWhite(const QImage& image) {
    QImage paper(image.size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    // The unnamed painter ends with this statement, before the paper is returned.
    QPainter(&paper).drawImage(0, 0, image);
    return paper;
}

TEST(BandedPagePng, TheHostPassesThroughEveryBandingAndItShowsThePage) {
    // Heights are built from the encoder's own band height, so the cases stay on the band edges if
    // that constant changes.
    const int band = kPngBandRows;
    const struct {
        const char* name;
        int width, height, photoTop, photoBottom;
        bool grey;
    } cases[] = {
        {"one row", 31, 1, 0, 1, false},
        {"less than a band", 40, band - 1, 10, 60, false},
        {"exactly one band", 40, band, 0, band, false},
        {"one row past a band", 40, band + 1, band - 3, band + 1, false},
        {"a photo across two band edges", 64, 3 * band + 5, band - 20, 2 * band + 20, false},
        {"grey text and a grey photo", 48, 2 * band + 7, band / 2, band + band / 2, true},
        {"text only", 48, 2 * band, 0, 0, true},
        {"a photo only", 33, 2 * band + 1, 0, 2 * band + 1, false},
    };
    for (const auto& c : cases) {
        const QImage image = page(c.width, c.height, c.photoTop, c.photoBottom, c.grey);
        // One thread gives the reference bytes; the checks after the thread loop look at this PNG
        // alone, since the others must equal it.
        const std::optional<QByteArray> alone = encodePagePng(image, 1, 1);
        ASSERT_TRUE(alone) << c.name;
        for (int threads : {2, 3, 16}) {
            const std::optional<QByteArray> png = encodePagePng(image, 1, threads);
            ASSERT_TRUE(png) << c.name;
            EXPECT_EQ(*png, *alone) << c.name << ": the bytes differ on " << threads << " threads";
        }
        const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(alone->constData()),
                                             size_t(alone->size()));
        const CheckedPage checked = CheckPage(bytes);
        EXPECT_TRUE(checked.passThrough) << c.name << ": the host decodes it instead of passing it through";
        EXPECT_EQ(checked.size(), image.size()) << c.name;
        const std::optional<PngImageData> data = ReadPassThroughPng(bytes);
        ASSERT_TRUE(data) << c.name;
        // The page's alpha must be gone from the file: grey cases carry one channel and coloured
        // ones three.
        EXPECT_EQ(data->channels, c.grey ? 1 : 3) << c.name;
        // Both sides are RGB32 because QImages of different formats compare unequal even when they
        // look alike.
        EXPECT_EQ(QImage::fromData(*alone, "PNG").convertToFormat(QImage::Format_RGB32), onWhite(image)) << c.name;
    }
}

TEST(BandedPagePng, EveryLevelGivesTheSamePage) {
    const QImage image = page(50, 2 * kPngBandRows + 9, 30, kPngBandRows + 40, false);
    // Levels may give different bytes, so each PNG is measured against the page itself and not
    // against another level's file.
    for (int level : {0, 1, 6, 9}) {
        const std::optional<QByteArray> png = encodePagePng(image, level, 4);
        ASSERT_TRUE(png) << level;
        const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(png->constData()), size_t(png->size()));
        EXPECT_TRUE(CheckPage(bytes).passThrough) << level;
        EXPECT_EQ(QImage::fromData(*png, "PNG").convertToFormat(QImage::Format_RGB32), onWhite(image)) << level;
    }
}

}
