#include "tools/pdf_image_colour_space.h"

// Use the std::shared_ptr interfaces of qpdf only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Keeps the first `keep` bytes that pass through it and counts them all;
// past `limit` bytes it stops the decoding.
class ImageBytes : public Pipeline {
public:
    ImageBytes(size_t keep, size_t limit) : Pipeline("image bytes", nullptr), _keep(keep), _limit(limit) {}
    void write(unsigned char const* data, size_t length) override {
        if (_kept.size() < _keep) _kept.append(reinterpret_cast<const char*>(data), std::min(length, _keep - _kept.size()));
        if (length > _limit - _count) {
            _count = _limit;
            _stopped = true;
            throw std::runtime_error("enough image data");
        }
        _count += length;
    }
    void finish() override {}
    const std::string& kept() const { return _kept; }
    size_t count() const { return _count; }
    bool stopped() const { return _stopped; }

private:
    std::string _kept;
    size_t _keep;
    size_t _limit;
    size_t _count = 0;
    bool _stopped = false;
};

// Pipes the stream's data, decoded as far as `level` allows, into `bytes`;
// false when it could not be read or, with `decoded` asked for, decoded.
bool readImage(QPDFObjectHandle image, ImageBytes& bytes, qpdf_stream_decode_level_e level, bool decoded) {
    bool filtered = false, ok = false;
    try {
        ok = image.pipeStreamData(&bytes, &filtered, 0, level, /*suppress_warnings=*/true);
    } catch (const std::exception&) {
        return bytes.stopped();
    }
    return ok && (filtered || !decoded);
}

// A JPEG header holds its frame header within the first few markers; the
// metadata before it (Exif, a profile) rarely passes some tens of kilobytes.
constexpr size_t kHeaderBytes = size_t(256) << 10;

unsigned byteAt(const std::string& data, size_t i) { return static_cast<unsigned char>(data[i]); }
unsigned be16(const std::string& data, size_t i) { return byteAt(data, i) << 8 | byteAt(data, i + 1); }
uint32_t be32(const std::string& data, size_t i) { return uint32_t(be16(data, i)) << 16 | be16(data, i + 2); }

// The component count of a JPEG stream's frame header.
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

// The colour channels of a JPEG 2000 stream. `alphaInData`: the image says
// its data holds an opacity channel too.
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

std::vector<std::string> filterNames(QPDFObjectHandle filter) {
    std::vector<std::string> names;
    if (filter.isName()) names.push_back(filter.getName());
    else if (filter.isArray())
        for (QPDFObjectHandle item : filter.getArrayAsVector()) names.push_back(item.isName() ? item.getName() : "");
    return names;
}

std::optional<uint64_t> positiveInteger(QPDFObjectHandle value, long long most) {
    if (!value.isInteger()) return {};
    const long long n = value.getIntValue();
    if (n <= 0 || n > most) return {};
    return uint64_t(n);
}

// The channel count that the decoded data's size fits, when it fits only
// one. `left` is what may still be decoded; what this image decodes is
// taken from it.
std::optional<int> channelsBySize(QPDFObjectHandle image, size_t& left) {
    QPDFObjectHandle dict = image.getDict();
    // Bounds far past any page image that keep the sizes below in range.
    const auto width = positiveInteger(dict.getKey("/Width"), 1 << 24);
    const auto height = positiveInteger(dict.getKey("/Height"), 1 << 24);
    const auto bits = positiveInteger(dict.getKey("/BitsPerComponent"), 16);
    if (!width || !height || !bits || (*bits & (*bits - 1)) != 0) return {};
    const int candidates[] = {1, 3, 4};
    uint64_t sizes[3];
    for (int k = 0; k < 3; ++k) sizes[k] = (*width * *bits * uint64_t(candidates[k]) + 7) / 8 * *height;
    if (left == 0) return {};
    // One byte past the largest size tells data longer than any of them.
    ImageBytes bytes(0, size_t(std::min<uint64_t>(sizes[2] + 1, left)));
    const bool read = readImage(image, bytes, qpdf_dl_specialized, /*decoded=*/true);
    left -= bytes.count();
    if (!read || bytes.stopped()) return {};
    std::optional<int> fit;
    for (int k = 0; k < 3; ++k) {
        if (sizes[k] != bytes.count()) continue;
        // A size that two counts fit (a one-pixel-wide bilevel image) tells
        // neither.
        if (fit) return {};
        fit = candidates[k];
    }
    return fit;
}

// The number of colour channels in an image's data, when it can be told.
std::optional<int> imageChannels(QPDFObjectHandle image, size_t& left) {
    QPDFObjectHandle dict = image.getDict();
    const std::vector<std::string> filters = filterNames(dict.getKey("/Filter"));
    const std::string last = filters.empty() ? "" : filters.back();
    // Fax and JBIG2 code bilevel images only.
    if (last == "/CCITTFaxDecode" || last == "/JBIG2Decode") return 1;
    if (last == "/DCTDecode" || last == "/JPXDecode") {
        // Filters before it would have to be undone first: not worth it
        // for what no writer makes.
        if (filters.size() != 1) return {};
        ImageBytes header(kHeaderBytes, kHeaderBytes);
        if (!readImage(image, header, qpdf_dl_none, /*decoded=*/false)) return {};
        if (last == "/DCTDecode") return jpegComponents(header.kept());
        QPDFObjectHandle alpha = dict.getKey("/SMaskInData");
        return jpxChannels(header.kept(), alpha.isInteger() && alpha.getIntValue() != 0);
    }
    return channelsBySize(image, left);
}

int components(QPDFObjectHandle space) {
    if (space.isName()) {
        const std::string name = space.getName();
        if (name == "/DeviceGray") return 1;
        if (name == "/DeviceRGB") return 3;
        if (name == "/DeviceCMYK") return 4;
        return 0;
    }
    if (space.isArray() && space.getArrayNItems() == 2 && space.getArrayItem(1).isDictionary()) {
        QPDFObjectHandle family = space.getArrayItem(0);
        if (family.isNameAndEquals("/CalGray")) return 1;
        if (family.isNameAndEquals("/CalRGB") || family.isNameAndEquals("/Lab")) return 3;
    }
    return 0;
}

// The channels of the colour space an ICC profile's header names, when it
// is one of known channels.
std::optional<int> profileOwnChannels(QPDFObjectHandle profile) {
    constexpr size_t kProfileHeader = 128;
    ImageBytes header(kProfileHeader, kProfileHeader);
    if (!readImage(profile, header, qpdf_dl_specialized, /*decoded=*/true)) return {};
    const std::string& data = header.kept();
    if (data.size() < 40 || data.compare(36, 4, "acsp") != 0) return {};
    const std::string space = data.substr(16, 4);
    if (space == "GRAY") return 1;
    if (space == "RGB " || space == "Lab " || space == "XYZ " || space == "YCbr" || space == "Luv " ||
        space == "Yxy " || space == "HSV " || space == "HLS " || space == "CMY ")
        return 3;
    if (space == "CMYK") return 4;
    return {};
}

// The image's channels when its profile holds a different number of them,
// by the count it declares or by the colour space of its own header. The
// renderer refuses a profile whose header and declared count differ, as
// converters write when they tag a grey image with its source's RGB
// profile and declare the image's count.
std::optional<int> mismatchedChannels(QPDFObjectHandle image, QPDFObjectHandle profile, size_t& left) {
    QPDFObjectHandle dict = image.getDict();
    QPDFObjectHandle mask = dict.getKey("/ImageMask");
    if (mask.isBool() && mask.getBoolValue()) return {};
    const std::optional<int> channels = imageChannels(image, left);
    if (!channels || (*channels != 1 && *channels != 3 && *channels != 4)) return {};
    QPDFObjectHandle n = profile.getDict().getKey("/N");
    const bool declaredFits = n.isInteger() && n.getIntValue() == *channels;
    const std::optional<int> own = profileOwnChannels(profile);
    if (declaredFits && (!own || *own == *channels)) return {};
    return channels;
}

void fitImage(QPDFObjectHandle image, size_t& left) {
    QPDFObjectHandle dict = image.getDict();
    if (!dict.getKey("/Subtype").isNameAndEquals("/Image")) return;
    QPDFObjectHandle space = dict.getKey("/ColorSpace");
    if (!space.isArray() || space.getArrayNItems() != 2 || !space.getArrayItem(0).isNameAndEquals("/ICCBased")) return;
    QPDFObjectHandle profile = space.getArrayItem(1);
    if (!profile.isStream()) return;
    const std::optional<int> channels = mismatchedChannels(image, profile, left);
    if (!channels) return;
    QPDFObjectHandle alternate = profile.getDict().getKey("/Alternate");
    if (components(alternate) == *channels) {
        dict.replaceKey("/ColorSpace", alternate);
        return;
    }
    const char* device = *channels == 1 ? "/DeviceGray" : *channels == 3 ? "/DeviceRGB" : "/DeviceCMYK";
    dict.replaceKey("/ColorSpace", QPDFObjectHandle::newName(device));
}

}

void fitImageColourSpaces(QPDF& pdf, int firstObject, size_t decodeLimit) {
    size_t left = decodeLimit;
    const int last = int(pdf.getObjectCount());
    for (int id = std::max(firstObject, 1); id <= last; ++id) {
        try {
            QPDFObjectHandle object = pdf.getObjectByID(id, 0);
            if (object.isStream()) fitImage(object, left);
        } catch (const std::exception&) {
            // A damaged image keeps what it has; the writer decides on it.
        }
    }
}
