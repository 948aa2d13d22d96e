#include "png_chunks.h"
#include "print/pdf_spool_pages.h"
#include "print/png_image_data.h"
#include "support/address_space.h"

#include <QImageReader>
#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace png_chunks;

std::vector<uint8_t> zlibOf(const std::vector<uint8_t>& data) {
    uLongf size = compressBound(uLong(data.size()));
    std::vector<uint8_t> out(size);
    compress(out.data(), &size, data.data(), uLong(data.size()));
    out.resize(size);
    return out;
}

// Every row of a page `width` pixels across, of `channels` bytes each, all
// behind filter 0: a valid zlib stream of the whole page, made a megabyte
// at a time.
std::vector<uint8_t> zeroRows(uint64_t width, int channels) {
    z_stream z{};
    deflateInit(&z, 1);
    std::vector<uint8_t> out, zeros(1 << 20, 0);
    uint64_t left = 1 + width * uint64_t(channels);
    std::vector<uint8_t> buffer(1 << 16);
    for (;;) {
        const size_t n = size_t(std::min<uint64_t>(left, zeros.size()));
        left -= n;
        z.next_in = zeros.data();
        z.avail_in = uInt(n);
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        int status;
        do {
            z.next_out = buffer.data();
            z.avail_out = uInt(buffer.size());
            status = deflate(&z, flush);
            out.insert(out.end(), buffer.data(), buffer.data() + (buffer.size() - z.avail_out));
        } while (z.avail_out == 0);
        if (status == Z_STREAM_END) break;
    }
    deflateEnd(&z);
    return out;
}

std::vector<uint8_t> claiming(uint32_t width, uint32_t height, uint8_t colourType, std::vector<uint8_t> idat) {
    return join({{"IHDR", header(width, height, colourType)}, {"IDAT", std::move(idat)}, {"IEND", {}}});
}

// Runs `body` in a child under an address-space ceiling 256 MB above what
// the test program maps: an allocation sized from a hostile header fails
// there and ends the child. The child fails too when `body` is slow.
template <class Body>
void withinMemoryAndTime(Body body, std::chrono::milliseconds limit = std::chrono::milliseconds(200)) {
    EXPECT_EXIT(
        {
            LimitAddressSpace(256 << 20);
            const auto start = std::chrono::steady_clock::now();
            const bool held = body();
            std::_Exit(!held ? 1 : std::chrono::steady_clock::now() - start > limit ? 2 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(PngImageData, TheRowCheckHoldsAFixedBufferWhateverTheHeaderClaims) {
    // 69 bytes with valid CRCs that claim 2147483647 x 1 RGB pixels: the
    // row buffer sized from the header asked for 6 GiB.
    const std::vector<uint8_t> tiny = claiming(2147483647, 1, 2, zlibOf({0, 0, 0, 0}));
    EXPECT_EQ(tiny.size(), 69u);
    const auto image = ReadPassThroughPng(tiny);
    ASSERT_TRUE(image);
    withinMemoryAndTime([&] { return !InflatesToItsRows(*image); });

    // 100 M pixels across, every row there: 300 MB of rows inflate through
    // the same few kilobytes.
    const std::vector<uint8_t> wide = claiming(100'000'000, 1, 2, zeroRows(100'000'000, 3));
    const auto wideImage = ReadPassThroughPng(wide);
    ASSERT_TRUE(wideImage);
    withinMemoryAndTime([&] { return InflatesToItsRows(*wideImage); }, std::chrono::seconds(20));
}

TEST(PngImageData, PagesBeyondTheLimitAreRefusedBeforeAnythingIsSizedFromThem) {
    struct Case {
        const char* name;
        std::vector<uint8_t> png;
    };
    const std::vector<Case> cases = {
        {"2147483647 x 1 RGB, 69 bytes", claiming(2147483647, 1, 2, zlibOf({0, 0, 0, 0}))},
        {"100 M pixels across with all its rows", claiming(100'000'000, 1, 2, zeroRows(100'000'000, 3))},
        // Not a kind that passes through: Qt's decoder learns the size first.
        {"100 M pixels across in RGBA", claiming(100'000'000, 1, 6, zeroRows(100'000'000, 4))},
        {"one pixel more than A4 at 600 dpi", claiming(4962, 7016, 0, zlibOf({0, 0}))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        withinMemoryAndTime([&] { return !CheckPage(c.png).ok(); });
    }
}

TEST(PngImageData, TheLimitIsA4At600DpiEitherWayRound) {
    struct Case {
        int64_t width, height;
        bool within;
    };
    for (const Case c : {Case{4961, 7016, true}, Case{7016, 4961, true}, Case{2479, 3508, true}, Case{1, 1, true},
                         Case{4962, 7016, false}, Case{4961, 7017, false}, Case{2147483647, 1, false},
                         Case{100'000'000, 1, false}, Case{0, 10, false}, Case{10, -1, false}})
        EXPECT_EQ(WithinPageLimit(c.width, c.height), c.within) << c.width << " x " << c.height;
}

TEST(PngImageData, TheClientsPagesPassThroughAndOddOnesDoNot) {
    const std::vector<uint8_t> rgb = clientPng(pattern(31, 17, Qt::red, Qt::blue));
    const std::vector<uint8_t> grey = clientPng(pattern(31, 17, Qt::black, Qt::gray));
    std::vector<Chunk> keyed = split(rgb);
    keyed.insert(keyed.begin() + 1, {"tRNS", {0, 255, 0, 0, 0, 0}});
    struct Case {
        const char* name;
        std::vector<uint8_t> png;
        bool passes;
    };
    const std::vector<Case> cases = {
        {"RGB from the client", rgb, true},
        {"grey from the client", grey, true},
        {"a transparent colour key", join(keyed), false},
        {"data after the last row", withTrailingData(rgb, 40), false},
    };
    for (const Case& c : cases) {
        const auto image = ReadPassThroughPng(c.png);
        EXPECT_EQ(image && InflatesToItsRows(*image), c.passes) << c.name;
    }
}

// Every kind of page that takes the decoded way, interlaced or not, prints
// up to the page limit, although Qt's own allocation limit (128 MB) is
// below what an RGBA page at the limit takes (139 MB, twice that at 16
// bits a sample); Qt's limit is as it was afterwards. Before Qt sizes a
// page, its data must hold all its rows, by libpng's own count: the page
// whose data inflates to exactly its rows decodes, and the same page one
// byte short is refused, as libpng refuses it.
TEST(PngImageData, EveryKindOfPageUpToTheLimitDecodesOnceItsDataHoldsAllItsRows) {
    struct Case {
        uint8_t colour, depth;
        bool interlaced;
        int width, height;
    };
    const Case cases[] = {
        {6, 8, false, 37, 11}, {6, 16, true, 37, 11}, {4, 8, true, 9, 9},  {4, 16, false, 5, 3},
        {3, 1, true, 13, 7},   {3, 4, false, 3, 5},   {3, 8, true, 1, 1},  {0, 2, true, 6, 17},
        {0, 16, false, 4, 4},  {2, 16, true, 8, 8},   {2, 8, true, 2, 9},  {0, 1, true, 100, 3},
        {6, 8, false, 4961, 7016}, {6, 16, false, 7016, 4961}, {4, 8, false, 4961, 7016},
    };
    const int qtLimit = QImageReader::allocationLimit();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "colour " << int(c.colour) << ", " << int(c.depth) << " bits, "
                                          << (c.interlaced ? "interlaced " : "") << c.width << " x " << c.height);
        const int channels = c.colour == 2 ? 3 : c.colour == 4 ? 2 : c.colour == 6 ? 4 : 1;
        auto rowsOf = [&](int w, int h) -> size_t {
            return w == 0 || h == 0 ? 0 : size_t(h) * (1 + (size_t(w) * channels * c.depth + 7) / 8);
        };
        size_t rows = 0;
        if (!c.interlaced) {
            rows = rowsOf(c.width, c.height);
        } else {
            const int passes[7][4] = {{0, 8, 0, 8}, {4, 8, 0, 8}, {0, 4, 4, 8}, {2, 4, 0, 4},
                                      {0, 2, 2, 4}, {1, 2, 0, 2}, {0, 1, 1, 2}};
            for (const auto& p : passes)
                rows += rowsOf(c.width > p[0] ? (c.width - p[0] + p[1] - 1) / p[1] : 0,
                               c.height > p[2] ? (c.height - p[2] + p[3] - 1) / p[3] : 0);
        }
        auto page = [&](size_t bytes) {
            std::vector<uint8_t> ihdr;
            putBigEndian(ihdr, uint32_t(c.width));
            putBigEndian(ihdr, uint32_t(c.height));
            ihdr.insert(ihdr.end(), {c.depth, c.colour, 0, 0, uint8_t(c.interlaced)});
            std::vector<Chunk> chunks = {{"IHDR", ihdr}};
            if (c.colour == 3) chunks.push_back({"PLTE", {200, 30, 30, 30, 200, 30}});
            // Rows of zeros: filter 0 and the first colour; deflated fast.
            const std::vector<uint8_t> raw(bytes, 0);
            uLongf size = compressBound(uLong(raw.size()));
            std::vector<uint8_t> idat(size);
            compress2(idat.data(), &size, raw.data(), uLong(raw.size()), 1);
            idat.resize(size);
            chunks.push_back({"IDAT", std::move(idat)});
            chunks.push_back({"IEND", {}});
            return join(chunks);
        };
        const std::vector<uint8_t> whole = page(rows), shortOfOne = page(rows - 1);
        // libpng, with room for any page.
        QImageReader::setAllocationLimit(0);
        ASSERT_FALSE(QImage::fromData(whole.data(), int(whole.size())).isNull()) << "libpng counts otherwise";
        ASSERT_TRUE(QImage::fromData(shortOfOne.data(), int(shortOfOne.size())).isNull()) << "libpng counts otherwise";
        QImageReader::setAllocationLimit(qtLimit);
        const CheckedPage checked = CheckPage(whole);
        EXPECT_EQ(QImageReader::allocationLimit(), qtLimit);
        ASSERT_TRUE(checked.decoded);
        EXPECT_EQ(checked.size(), QSize(c.width, c.height));
        EXPECT_FALSE(CheckPage(shortOfOne).ok());
    }
}

}
