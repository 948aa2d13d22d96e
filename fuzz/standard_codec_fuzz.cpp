// Feeds arbitrary bytes to the decoders of the standard method codec: the
// host reads whatever the client sends over "print_channel", so a truncated
// or hostile message may only be refused, never crash or over-read. The first
// byte picks the decoder (value, method call or reply), the rest is the
// message. Whatever decodes must encode to bytes that decode again and encode
// to the very same bytes (compared as bytes, so a NaN real is no false alarm).
//
// With FUZZ_SEED_OUT=<dir> in the environment the program writes a few real
// channel messages into <dir> and exits.

#include "platform/standard_codec.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

enum Decoder : uint8_t { kValue = 0, kCall = 1, kReply = 2, kDecoders = 3 };

void writeSeed(const std::string& dir, const std::string& name, Decoder decoder,
               const EncodableBytes& bytes) {
    std::ofstream out(dir + "/" + name, std::ios::binary);
    out.put(static_cast<char>(decoder));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void writeSeeds(const std::string& dir) {
    const EncodableValue page = EncodableMap{
        {"data", EncodableBytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}},
        {"width", int32_t{2479}},
        {"height", int32_t{3508}},
    };
    const EncodableValue arguments = EncodableMap{
        {"printerName", "测试打印机-PDF"},
        {"saveName", "合并后文档.pdf"},
        {"copies", int32_t{3}},
        {"duplex", true},
        {"bitmaps", EncodableList{page, page}},
        {"big", int64_t{1} << 40},
        {"scale", 0.5},
        {"none", EncodableValue{}},
    };
    writeSeed(dir, "call_print", kCall, standard_codec::encodeMethodCall({"printWithCopies", arguments}));
    writeSeed(dir, "call_printers", kCall, standard_codec::encodeMethodCall({"getPrinters", {}}));
    writeSeed(dir, "value_arguments", kValue, standard_codec::encodeValue(arguments));
    writeSeed(dir, "reply_success", kReply,
              standard_codec::encodeReply(MethodReply::success(EncodableList{"A", "B"})));
    writeSeed(dir, "reply_error", kReply,
              standard_codec::encodeReply(MethodReply::error("INVALID_ARGUMENT", "Printer name is required")));
    writeSeed(dir, "reply_not_implemented", kReply, standard_codec::encodeReply(MethodReply::notImplemented()));
}

template <class Decode, class Encode>
void checkStable(const uint8_t* data, size_t size, Decode decode, Encode encode) {
    const auto first = decode(data, size);
    if (!first) return;
    const EncodableBytes bytes = encode(*first);
    const auto second = decode(bytes.data(), bytes.size());
    check(second.has_value());
    check(encode(*second) == bytes);
}

// A call read with its byte lists as views into the message is the call
// read with copies of them, and is written back the same by every writer.
void checkViewed(const uint8_t* data, size_t size) {
    const auto copied = standard_codec::decodeMethodCall(data, size);
    const auto viewed = standard_codec::decodeMethodCall(data, size, standard_codec::ByteLists::Viewed);
    check(copied.has_value() == viewed.has_value());
    if (!viewed) return;
    const EncodableBytes bytes = standard_codec::encodeMethodCall(*copied);
    check(standard_codec::encodeMethodCall(*viewed) == bytes);
    check(standard_codec::encodedSize(*viewed) == bytes.size());
    EncodableBytes inPlace(bytes.size());
    standard_codec::encodeMethodCallInto(*viewed, inPlace.data(), inPlace.size());
    check(inPlace == bytes);
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* dir = std::getenv("FUZZ_SEED_OUT")) {
        writeSeeds(dir);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t* message = data + 1;
    const size_t length = size - 1;
    switch (data[0] % kDecoders) {
    case kValue:
        checkStable(message, length, standard_codec::decodeValue,
                    [](const EncodableValue& v) { return standard_codec::encodeValue(v); });
        break;
    case kCall:
        checkStable(
            message, length, [](const uint8_t* d, size_t n) { return standard_codec::decodeMethodCall(d, n); },
            [](const MethodCall& c) { return standard_codec::encodeMethodCall(c); });
        checkViewed(message, length);
        break;
    default:
        checkStable(message, length, standard_codec::decodeReply,
                    [](const MethodReply& r) { return standard_codec::encodeReply(r); });
        break;
    }
    return 0;
}
