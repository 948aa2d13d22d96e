#include "tools/pdf_image_headers.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

unsigned byteAt(const std::string& data, size_t i) { return static_cast<unsigned char>(data[i]); }
unsigned be16(const std::string& data, size_t i) { return byteAt(data, i) << 8 | byteAt(data, i + 1); }
uint32_t be32(const std::string& data, size_t i) { return uint32_t(be16(data, i)) << 16 | be16(data, i + 2); }

// What a JP2 file's header box says of its channels.
struct Jp2Header {
    std::optional<int> components;
    // From a channel definition box: colour channels, and channels that
    // are neither colour nor opacity.
    std::optional<int> colourChannels;
    int otherChannels = 0;
    bool palette = false;
};

// Walks the boxes in [begin, end), the file's own or (`inHeader`) those of
// its header box; boxes cut off by the end of what was read are read as far
// as they go.
void readJp2Boxes(const std::string& data, size_t begin, size_t end, bool inHeader, Jp2Header& header) {
    size_t at = begin;
    while (at + 8 <= end) {
        const uint32_t length = be32(data, at);
        const uint32_t type = be32(data, at + 4);
        size_t start = at + 8;
        size_t size = 0;
        if (length == 0) {
            size = end - at;
        } else if (length == 1) {
            // The length follows the type, in 64 bits.
            if (at + 16 > end) return;
            const uint64_t wide = uint64_t(be32(data, at + 8)) << 32 | be32(data, at + 12);
            start = at + 16;
            if (wide < 16) return;
            size = wide > end - at ? end - at : size_t(wide);
        } else {
            if (length < 8) return;
            size = std::min<size_t>(length, end - at);
        }
        const size_t stop = at + size;
        if (!inHeader) {
            if (type == 0x6A703268) {  // jp2h, the header superbox
                readJp2Boxes(data, start, stop, true, header);
                return;
            }
            // jp2c, the codestream: no header box before it.
            if (type == 0x6A703263) return;
            at = stop;
            continue;
        }
        switch (type) {
        case 0x69686472:  // ihdr: height, width, component count
            if (start + 10 <= stop) header.components = int(be16(data, start + 8));
            break;
        case 0x63646566: {  // cdef: a count, then channel, type, association
            if (start + 2 > stop) break;
            const size_t count = be16(data, start);
            if (start + 2 + count * 6 > stop) break;
            int colour = 0;
            for (size_t k = 0; k < count; ++k) {
                const unsigned kind = be16(data, start + 2 + k * 6 + 2);
                if (kind == 0) ++colour;
                else if (kind != 1 && kind != 2) ++header.otherChannels;
            }
            header.colourChannels = colour;
            break;
        }
        case 0x70636C72:  // pclr: a palette maps one component to several
            header.palette = true;
            break;
        default:
            break;
        }
        at = stop;
    }
}

}

std::optional<int> jpegComponents(const std::string& data) {
    if (data.size() < 2 || be16(data, 0) != 0xFFD8) return {};
    size_t i = 2;
    while (i < data.size()) {
        if (byteAt(data, i) != 0xFF) return {};
        while (i < data.size() && byteAt(data, i) == 0xFF) ++i;
        if (i >= data.size()) return {};
        const unsigned marker = byteAt(data, i++);
        // Markers that stand alone, without a length.
        if (marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        // The image ends or its scan starts before any frame header.
        if (marker == 0xD9 || marker == 0xDA || i + 2 > data.size()) return {};
        const size_t length = be16(data, i);
        if (length < 2) return {};
        // Frame headers are C0-CF but for the Huffman, arithmetic and
        // extension markers among them.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            // Length, precision, height, width, then the component count.
            if (length < 8 || i + 8 > data.size()) return {};
            return int(byteAt(data, i + 7));
        }
        i += length;
    }
    return {};
}

std::optional<int> jpxChannels(const std::string& data, bool alphaInData) {
    // A bare codestream: the start marker, then the size marker, whose
    // component count follows the lengths and offsets of image and tiles.
    if (data.size() >= 42 && be32(data, 0) == 0xFF4FFF51) {
        if (alphaInData) return {};
        return int(be16(data, 40));
    }
    if (data.size() < 12 || be32(data, 0) != 12 || be32(data, 4) != 0x6A502020) return {};
    Jp2Header header;
    readJp2Boxes(data, 0, data.size(), false, header);
    if (header.palette || header.otherChannels > 0) return {};
    if (header.colourChannels) return header.colourChannels;
    if (alphaInData) return {};
    return header.components;
}

std::optional<int> iccProfileChannels(const std::string& header) {
    if (header.size() < 40 || header.compare(36, 4, "acsp") != 0) return {};
    const std::string space = header.substr(16, 4);
    if (space == "GRAY") return 1;
    if (space == "RGB " || space == "Lab " || space == "XYZ " || space == "YCbr" || space == "Luv " ||
        space == "Yxy " || space == "HSV " || space == "HLS " || space == "CMY ")
        return 3;
    if (space == "CMYK") return 4;
    return {};
}
