#pragma once
// The standard method codec of the client-host channels.
//
// A value is one type byte followed by its payload, little-endian:
//   0 nothing, 1 true, 2 false, 3 int32, 4 int64, 6 double, 7 UTF-8 text,
//   8 byte list, 12 list, 13 map (size, then key and value per entry).
// Sizes are 1 byte below 254, else 254 + uint16 or 255 + uint32.
// A call is the method name (a text value) followed by the arguments value.
// A reply is 0 + value (success) or 1 + code + message + details (error);
// the empty message is the not-implemented reply.
// Decoding never trusts the input: every read is bounds-checked, nesting is
// limited, a message must be consumed exactly, and a claimed count makes
// room for a few items only: lists and maps grow as their items decode.

#include "platform/encodable_value.h"
#include "platform/method_call.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace standard_codec {

inline constexpr int kMaxDepth = 64;

EncodableBytes encodeValue(const EncodableValue& value);
std::optional<EncodableValue> decodeValue(const uint8_t* data, size_t size);

// How a decoded call holds its byte lists: as copies of its own, or as
// views into the message, which must then outlive the call.
enum class ByteLists { Copied, Viewed };

EncodableBytes encodeMethodCall(const MethodCall& call);
std::optional<MethodCall> decodeMethodCall(const uint8_t* data, size_t size, ByteLists byteLists = ByteLists::Copied);

// One large call written in place, without a growing buffer: `out` holds
// `capacity` bytes, at least encodedSize(call). After the bytes of each
// byte-list view are written, `viewWritten` learns where in `out` they
// landed, so that a sender can let go of its own copy at once.
using ViewWritten = std::function<void(const EncodableByteView& view, size_t offset)>;
size_t encodedSize(const MethodCall& call);
void encodeMethodCallInto(const MethodCall& call, uint8_t* out, size_t capacity, ViewWritten viewWritten = {});

// The start of a list or map of `count` items, or of a byte list of `size`
// bytes, for a writer that appends what follows itself as it comes.
EncodableBytes encodeListStart(size_t count);
EncodableBytes encodeMapStart(size_t count);
EncodableBytes encodeByteListStart(size_t size);

EncodableBytes encodeReply(const MethodReply& reply);
// None when the bytes are no valid reply; the empty message decodes as
// not-implemented.
std::optional<MethodReply> decodeReply(const uint8_t* data, size_t size);

}
