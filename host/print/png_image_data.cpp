#include "png_image_data.h"

#include <zlib.h>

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

bool InflatesToItsRows(const PngImageData& image) {
    const size_t rowBytes = 1 + size_t(image.width) * size_t(image.channels);
    const size_t rowsWanted = size_t(image.height);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    // One row at a time: the filter byte of each is checked, the rest only counted.
    std::vector<uint8_t> row(rowBytes);
    uint8_t spare = 0;
    size_t rows = 0, filled = 0, chunk = 0;
    bool ok = false;
    for (;;) {
        if (z.avail_in == 0 && chunk < image.idat.size()) {
            z.next_in = const_cast<Bytef*>(image.idat[chunk].data());
            z.avail_in = uInt(image.idat[chunk].size());
            ++chunk;
        }
        // Past the last row, one byte of room shows whether more follows.
        const bool past = rows == rowsWanted;
        z.next_out = past ? &spare : row.data() + filled;
        z.avail_out = past ? 1 : uInt(rowBytes - filled);
        const uInt room = z.avail_out;
        const int status = inflate(&z, Z_NO_FLUSH);
        const size_t produced = room - z.avail_out;
        if (past && produced > 0) break;
        filled += produced;
        if (filled == rowBytes) {
            if (row[0] > kLastFilter) break;
            ++rows;
            filled = 0;
        }
        if (status == Z_STREAM_END) {
            ok = rows == rowsWanted && filled == 0;
            break;
        }
        // Z_BUF_ERROR: the data ends before the stream does.
        if (status != Z_OK) break;
    }
    inflateEnd(&z);
    return ok;
}
