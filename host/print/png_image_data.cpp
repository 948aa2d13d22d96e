#include "png_image_data.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr int kLastFilter = 4;  // Paeth

uint32_t bigEndian(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

bool is(const uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

}

std::optional<PngImageData> ReadPassThroughPng(std::span<const uint8_t> png) {
    if (png.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), png.begin()))
        return std::nullopt;
    PngImageData image;
    bool header = false, end = false;
    size_t at = kSignature.size();
    while (!end) {
        if (png.size() - at < 12) return std::nullopt;
        const uint32_t length = bigEndian(&png[at]);
        if (length > png.size() - at - 12) return std::nullopt;
        const uint8_t* type = &png[at + 4];
        const uint8_t* data = type + 4;
        const uLong crc = crc32(crc32(0, nullptr, 0), type, 4 + length);
        if (crc != bigEndian(data + length)) return std::nullopt;
        if (!header) {
            // IHDR comes first: width, height, bit depth, colour type,
            // compression, filter method, interlace.
            if (!is(type, "IHDR") || length != 13) return std::nullopt;
            image.width = int(bigEndian(data));
            image.height = int(bigEndian(data + 4));
            const uint8_t depth = data[8], colour = data[9];
            if (image.width <= 0 || image.height <= 0 || depth != 8) return std::nullopt;
            if (colour == 0) image.channels = 1;
            else if (colour == 2) image.channels = 3;
            else return std::nullopt;
            if (data[10] != 0 || data[11] != 0 || data[12] != 0) return std::nullopt;
            header = true;
        } else if (is(type, "IDAT")) {
            image.idat.emplace_back(data, length);
        } else if (is(type, "IEND")) {
            end = true;
        } else if (is(type, "tRNS")) {
            // A colour key: pixels of that colour are transparent and show
            // the paper, which PDF's image would print in the key's colour.
            return std::nullopt;
        } else if (!(type[0] & 0x20)) {
            // A critical chunk other than these (a palette, say) changes
            // what the data means.
            return std::nullopt;
        }
        at += 12 + size_t(length);
    }
    if (image.idat.empty()) return std::nullopt;
    return image;
}

std::optional<PngLayout> ReadPngLayout(std::span<const uint8_t> png) {
    if (png.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), png.begin()))
        return std::nullopt;
    PngLayout image;
    bool header = false;
    for (size_t at = kSignature.size();;) {
        if (png.size() - at < 12) return std::nullopt;
        const uint32_t length = bigEndian(&png[at]);
        if (length > png.size() - at - 12) return std::nullopt;
        const uint8_t* type = &png[at + 4];
        const uint8_t* data = type + 4;
        if (!header) {
            if (!is(type, "IHDR") || length != 13) return std::nullopt;
            const uint32_t width = bigEndian(data), height = bigEndian(data + 4);
            if (width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff) return std::nullopt;
            image.width = int(width);
            image.height = int(height);
            image.depth = data[8];
            image.colour = data[9];
            image.interlaced = data[12] == 1;
            header = true;
        } else if (is(type, "IDAT")) {
            image.idat.emplace_back(data, length);
        } else if (is(type, "IEND")) {
            break;
        }
        at += 12 + size_t(length);
    }
    if (image.idat.empty()) return std::nullopt;
    return image;
}

namespace {

// Inflates `idat` through a buffer of fixed size, counting what comes out:
// whether it is at least `wanted` bytes, or (`exactly`) that many and no
// more. With `rowBytes`, the byte at the start of each row must be a filter
// PNG knows. Sizes come from the header, which nothing has proved yet, so
// a header that claims billions of pixels costs no more than the data it
// has.
bool inflatesTo(const std::vector<std::span<const uint8_t>>& idat, uint64_t wanted, bool exactly, uint64_t rowBytes) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    std::array<uint8_t, 1 << 15> buffer;
    uint64_t produced = 0;
    uint64_t nextFilter = 0;  // where in the rows the next row's filter byte is
    size_t chunk = 0;
    bool ok = false;
    for (;;) {
        if (z.avail_in == 0 && chunk < idat.size()) {
            z.next_in = const_cast<Bytef*>(idat[chunk].data());
            z.avail_in = uInt(idat[chunk].size());
            ++chunk;
        }
        // Never more room than the rows still missing, plus one byte that
        // shows whether anything follows the last row.
        const uint64_t missing = wanted - produced;
        z.next_out = buffer.data();
        z.avail_out = uInt(std::min<uint64_t>(buffer.size(), missing + 1));
        const uInt room = z.avail_out;
        const int status = inflate(&z, Z_NO_FLUSH);
        const uint64_t got = room - z.avail_out;
        if (got > missing) {
            // Data past the last row: a decoder ignores it.
            ok = !exactly;
            break;
        }
        if (rowBytes != 0) {
            for (; nextFilter < produced + got; nextFilter += rowBytes)
                if (buffer[size_t(nextFilter - produced)] > kLastFilter) break;
            if (nextFilter < produced + got) break;
        }
        produced += got;
        if (status == Z_STREAM_END || (!exactly && produced == wanted)) {
            ok = produced == wanted;
            break;
        }
        // Z_BUF_ERROR: the data ends before the stream does.
        if (status != Z_OK) break;
    }
    inflateEnd(&z);
    return ok;
}

}

bool InflatesToItsRows(const PngImageData& image) {
    const uint64_t rowBytes = 1 + uint64_t(image.width) * uint64_t(image.channels);
    return inflatesTo(image.idat, rowBytes * uint64_t(image.height), true, rowBytes);
}

bool InflatesToAllItsRows(const PngLayout& image) {
    int channels = 0;
    switch (image.colour) {
    case 0: case 3: channels = 1; break;
    case 2: channels = 3; break;
    case 4: channels = 2; break;
    case 6: channels = 4; break;
    default: return false;
    }
    if (image.depth < 1 || image.depth > 16) return false;
    const uint64_t bitsPerPixel = uint64_t(channels) * uint64_t(image.depth);
    auto passBytes = [&](uint64_t width, uint64_t height) {
        return width == 0 || height == 0 ? 0 : height * (1 + (width * bitsPerPixel + 7) / 8);
    };
    uint64_t wanted = 0;
    if (!image.interlaced) {
        wanted = passBytes(uint64_t(image.width), uint64_t(image.height));
    } else {
        // Adam7: each pass's first column and row, and its steps.
        static constexpr int kPasses[7][4] = {{0, 8, 0, 8}, {4, 8, 0, 8}, {0, 4, 4, 8}, {2, 4, 0, 4},
                                              {0, 2, 2, 4}, {1, 2, 0, 2}, {0, 1, 1, 2}};
        for (const auto& pass : kPasses) {
            const uint64_t w = uint64_t(image.width) > uint64_t(pass[0])
                                   ? (uint64_t(image.width) - pass[0] + pass[1] - 1) / pass[1] : 0;
            const uint64_t h = uint64_t(image.height) > uint64_t(pass[2])
                                   ? (uint64_t(image.height) - pass[2] + pass[3] - 1) / pass[3] : 0;
            wanted += passBytes(w, h);
        }
    }
    // An empty IDAT chunk is valid and adds nothing to the stream.
    std::vector<std::span<const uint8_t>> data;
    for (const auto& chunk : image.idat)
        if (!chunk.empty()) data.push_back(chunk);
    return inflatesTo(data, wanted, false, 0);
}
