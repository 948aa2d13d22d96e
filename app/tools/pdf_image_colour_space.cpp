#include "tools/pdf_image_colour_space.h"

#include "tools/pdf_image_headers.h"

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
class StreamBytes : public Pipeline {
public:
    StreamBytes(size_t keep, size_t limit) : Pipeline("stream bytes", nullptr), _keep(keep), _limit(limit) {}
    void write(unsigned char const* data, size_t length) override {
        if (_kept.size() < _keep) _kept.append(reinterpret_cast<const char*>(data), std::min(length, _keep - _kept.size()));
        if (length > _limit - _count) {
            _count = _limit;
            _stopped = true;
            throw std::runtime_error("enough data read");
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
bool readStream(QPDFObjectHandle stream, StreamBytes& bytes, qpdf_stream_decode_level_e level, bool decoded) {
    bool filtered = false, ok = false;
    try {
        ok = stream.pipeStreamData(&bytes, &filtered, 0, level, /*suppress_warnings=*/true);
    } catch (const std::exception&) {
        return bytes.stopped();
    }
    return ok && (filtered || !decoded);
}

// A JPEG header holds its frame header within the first few markers; the
// metadata before it (Exif, a profile) rarely passes some tens of kilobytes.
constexpr size_t kHeaderBytes = size_t(256) << 10;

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
    StreamBytes bytes(0, size_t(std::min<uint64_t>(sizes[2] + 1, left)));
    const bool read = readStream(image, bytes, qpdf_dl_specialized, /*decoded=*/true);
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

// The number of colour channels that an image's encoding tells, when it
// tells them without decoding the image.
std::optional<int> encodedChannels(QPDFObjectHandle image) {
    QPDFObjectHandle dict = image.getDict();
    const std::vector<std::string> filters = filterNames(dict.getKey("/Filter"));
    const std::string last = filters.empty() ? "" : filters.back();
    // Fax and JBIG2 code bilevel images only.
    if (last == "/CCITTFaxDecode" || last == "/JBIG2Decode") return 1;
    // Filters before these would have to be undone first: not worth it for
    // what no writer makes.
    if ((last != "/DCTDecode" && last != "/JPXDecode") || filters.size() != 1) return {};
    StreamBytes header(kHeaderBytes, kHeaderBytes);
    if (!readStream(image, header, qpdf_dl_none, /*decoded=*/false)) return {};
    if (last == "/DCTDecode") return jpegComponents(header.kept());
    QPDFObjectHandle alpha = dict.getKey("/SMaskInData");
    return jpxChannels(header.kept(), alpha.isInteger() && alpha.getIntValue() != 0);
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

std::optional<int> profileOwnChannels(QPDFObjectHandle profile) {
    constexpr size_t kProfileHeader = 128;
    StreamBytes header(kProfileHeader, kProfileHeader);
    if (!readStream(profile, header, qpdf_dl_specialized, /*decoded=*/true)) return {};
    return iccProfileChannels(header.kept());
}

// The image's channels when its profile holds a different number of them,
// by the count it declares or by the colour space of its own header.
std::optional<int> mismatchedChannels(QPDFObjectHandle image, QPDFObjectHandle profile, size_t& left) {
    QPDFObjectHandle mask = image.getDict().getKey("/ImageMask");
    if (mask.isBool() && mask.getBoolValue()) return {};
    QPDFObjectHandle n = profile.getDict().getKey("/N");
    const long long declared = n.isInteger() ? n.getIntValue() : 0;
    const std::optional<int> own = profileOwnChannels(profile);
    // The renderer refuses a profile that declares no count it knows or one
    // that its own header contradicts, as converters write when they tag a
    // grey image with its source's RGB profile and declare the image's one
    // channel. Only then is the data decoded to count its channels: the
    // renderer draws an image whose profile agrees with itself, and decoding
    // each of those to check would add seconds to a book of scans.
    const bool refused = (declared != 1 && declared != 3 && declared != 4) || (own && *own != declared);
    std::optional<int> channels = encodedChannels(image);
    if (!channels && refused) channels = channelsBySize(image, left);
    if (!channels || (*channels != 1 && *channels != 3 && *channels != 4)) return {};
    if (!refused && *channels == declared) return {};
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
