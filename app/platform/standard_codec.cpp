/*
 * Turns values, method calls and replies into bytes and back. Encoding runs through one Writer
 * template whose sink appends to a vector, fills a fixed buffer or merely counts, so a measured
 * size and the bytes written come from the same code. Decoding runs through Reader, a cursor that
 * consumes its input from front to back; a failed read returns false, which the public functions
 * turn into an empty optional. For a call written in place, encodedSize comes first and
 * encodeMethodCallInto then fills a buffer of at least that size.
 */
#include "platform/standard_codec.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace standard_codec {
namespace {

// These numbers are the wire format, written by Writer and switched on by Reader, so changing one
// breaks exchange with a peer that keeps the old number.
enum Type : uint8_t {
    kNull = 0,
    kTrue = 1,
    kFalse = 2,
    kInt32 = 3,
    kInt64 = 4,
    kDouble = 6,
    kString = 7,
    kBytes = 8,
    kList = 12,
    kMap = 13,
};

// Where encoded bytes go: a growing vector, or a buffer the caller sized
// beforehand for one large message.
struct VectorSink {
    EncodableBytes out;
    void put(const uint8_t* p, size_t n) { out.insert(out.end(), p, p + n); }
    size_t offset() const { return out.size(); }
};

struct BufferSink {
    uint8_t* out;
    size_t capacity;
    // Stays at or below capacity because put checks before it adds, so capacity - used cannot wrap
    // around.
    size_t used = 0;
    void put(const uint8_t* p, size_t n) {
        // The caller sized the buffer with encodedSize: more is a fault of ours.
        if (n > capacity - used) std::abort();
        if (n) std::memcpy(out + used, p, n);
        used += n;
    }
    size_t offset() const { return used; }
};

// Counts what the others would write.
struct CountingSink {
    size_t used = 0;
    void put(const uint8_t*, size_t n) { used += n; }
    size_t offset() const { return used; }
};

template <class Sink>
class Writer {
public:
    Sink sink;
    // May be empty; it is tested before each call.
    ViewWritten viewWritten;

    void byte(uint8_t b) { sink.put(&b, 1); }
    template <class T>
    void raw(T v) {
        uint8_t buf[sizeof(T)];
        // Little-endian on the wire whatever the machine.
        uint64_t u = 0;
        std::memcpy(&u, &v, sizeof(T));
        for (size_t i = 0; i < sizeof(T); ++i) buf[i] = static_cast<uint8_t>(u >> (8 * i));
        sink.put(buf, sizeof(T));
    }
    // A size of 253 becomes FD, 254 becomes FE FE 00, 300 becomes FE 2C 01 and 65536 becomes FF 00
    // 00 01 00. As a first byte, 254 and 255 are markers, not lengths.
    void size(size_t n) {
        if (n < 254) {
            byte(static_cast<uint8_t>(n));
        } else if (n <= 0xffff) {
            byte(254);
            raw(static_cast<uint16_t>(n));
        } else {
            byte(255);
            raw(static_cast<uint32_t>(n));
        }
    }
    void bytes(const void* data, size_t n) {
        size(n);
        if (n) sink.put(static_cast<const uint8_t*>(data), n);
    }

    // The variant's current type picks the write overload; lists and maps call back here for their
    // items, so nesting is handled by recursion.
    void value(const EncodableValue& v) {
        std::visit([this](const auto& x) { write(x); }, v.variant());
    }

private:
    void write(std::monostate) { byte(kNull); }
    void write(bool b) { byte(b ? kTrue : kFalse); }
    void write(int32_t i) {
        byte(kInt32);
        raw(i);
    }
    void write(int64_t i) {
        byte(kInt64);
        raw(i);
    }
    void write(double d) {
        byte(kDouble);
        uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        raw(bits);
    }
    void write(const std::string& s) {
        byte(kString);
        bytes(s.data(), s.size());
    }
    void write(const EncodableBytes& b) {
        byte(kBytes);
        bytes(b.data(), b.size());
    }
    // Uses the tag and layout of an owned byte list, so the receiver cannot tell which of the two
    // was sent.
    void write(const EncodableByteView& view) {
        byte(kBytes);
        size(view.bytes.size());
        // Taken after the tag and size but before the payload, so it is the position of the first
        // payload byte: 2 for a three-byte view at the start of the output.
        const size_t at = sink.offset();
        if (!view.bytes.empty()) sink.put(view.bytes.data(), view.bytes.size());
        if (viewWritten) viewWritten(view, at);
    }
    void write(const EncodableList& list) {
        byte(kList);
        size(list.size());
        for (const auto& item : list) value(item);
    }
    void write(const EncodableMap& map) {
        byte(kMap);
        size(map.size());
        for (const auto& [k, v] : map) {
            value(k);
            value(v);
        }
    }
};

// The name goes out as a full text value with its own tag. Method "ab" with null arguments gives
// 07 02 61 62 00, five bytes.
template <class Sink>
void writeCall(Writer<Sink>& w, const MethodCall& call) {
    w.value(EncodableValue(call.method));
    w.value(call.arguments);
}

class Reader {
public:
    // Upper limit for the first reservation: a claimed count of 1000 reserves 16 items, a count of
    // 5 reserves 5.
    static constexpr size_t kFirstRoom = 16;

    // Null data counts as empty whatever size says, so the first read fails instead of
    // dereferencing it.
    Reader(const uint8_t* data, size_t size, ByteLists byteLists = ByteLists::Copied)
        : _p(data), _left(data ? size : 0), _byteLists(byteLists) {}

    bool atEnd() const { return _left == 0; }

    bool byte(uint8_t& b) {
        if (_left < 1) return false;
        b = *_p++;
        --_left;
        return true;
    }
    template <class T>
    bool raw(T& v) {
        if (_left < sizeof(T)) return false;
        uint64_t u = 0;
        // The cast must precede the shift: a byte would otherwise promote to int, which cannot be
        // shifted by 32 or more.
        for (size_t i = 0; i < sizeof(T); ++i) u |= static_cast<uint64_t>(_p[i]) << (8 * i);
        std::memcpy(&v, &u, sizeof(T));
        _p += sizeof(T);
        _left -= sizeof(T);
        return true;
    }
    // Longer forms of a small size are accepted too: FE 05 00 reads as 5.
    bool size(size_t& n) {
        uint8_t b;
        if (!byte(b)) return false;
        if (b < 254) {
            n = b;
        } else if (b == 254) {
            uint16_t s;
            if (!raw(s)) return false;
            n = s;
        } else {
            uint32_t s;
            if (!raw(s)) return false;
            n = s;
        }
        return true;
    }
    // A count of items that each take at least one byte can never exceed
    // what is left. Even so a count is only a claim: every level of a nested
    // message may claim the whole rest of it, so room is made for a few
    // items at first and grows only as items really decode.
    bool count(size_t& n) { return size(n) && n <= _left; }
    static size_t room(size_t n) { return std::min<size_t>(n, kFirstRoom); }
    // Hands out a pointer into the input, without copying. Comparing n with what is left, before
    // moving the pointer, keeps a huge n from overflowing it.
    bool span(size_t n, const uint8_t*& out) {
        if (n > _left) return false;
        out = _p;
        _p += n;
        _left -= n;
        return true;
    }

    // Assigns out only once a value has decoded completely, so a failure leaves it as it was. The
    // outermost value has depth 0 and items add one; depth 64 still passes and 65 fails, which
    // bounds the recursion.
    bool value(EncodableValue& out, int depth) {
        if (depth > kMaxDepth) return false;
        uint8_t type;
        if (!byte(type)) return false;
        switch (type) {
        case kNull: out = EncodableValue(); return true;
        case kTrue: out = EncodableValue(true); return true;
        case kFalse: out = EncodableValue(false); return true;
        case kInt32: {
            int32_t i;
            if (!raw(i)) return false;
            out = EncodableValue(i);
            return true;
        }
        case kInt64: {
            int64_t i;
            if (!raw(i)) return false;
            out = EncodableValue(i);
            return true;
        }
        case kDouble: {
            uint64_t bits;
            if (!raw(bits)) return false;
            double d;
            std::memcpy(&d, &bits, sizeof d);
            out = EncodableValue(d);
            return true;
        }
        case kString:
        case kBytes: {
            size_t n;
            const uint8_t* p;
            if (!size(n) || !span(n, p)) return false;
            if (type == kString)
                out = EncodableValue(std::string(reinterpret_cast<const char*>(p), n));
            else if (_byteLists == ByteLists::Viewed)
                out = EncodableValue(EncodableByteView{std::span<const uint8_t>(p, n)});
            else
                out = EncodableValue(EncodableBytes(p, p + n));
            return true;
        }
        case kList: {
            size_t n;
            // A list claiming five items with four bytes left fails here, before anything is
            // reserved.
            if (!count(n)) return false;
            EncodableList list;
            list.reserve(room(n));
            for (size_t i = 0; i < n; ++i) {
                EncodableValue item;
                if (!value(item, depth + 1)) return false;
                list.push_back(std::move(item));
            }
            out = EncodableValue(std::move(list));
            return true;
        }
        case kMap: {
            size_t n;
            // The count is of entries, and an entry needs at least two bytes, so a count that
            // passes here can still run out of input in the loop.
            if (!count(n)) return false;
            EncodableMap map;
            map.reserve(room(n));
            for (size_t i = 0; i < n; ++i) {
                EncodableValue k, v;
                if (!value(k, depth + 1) || !value(v, depth + 1)) return false;
                // Entries keep their wire order, and a repeated key is appended as another entry.
                map.emplace_back(std::move(k), std::move(v));
            }
            out = EncodableValue(std::move(map));
            return true;
        }
        // An unknown tag gives no payload length, so it cannot be skipped and the whole message is
        // refused.
        default: return false;
        }
    }

private:
    // Moves in step with _left; advancing one without the other would break the bounds checks.
    const uint8_t* _p;
    size_t _left;
    ByteLists _byteLists;
};

}

EncodableBytes encodeValue(const EncodableValue& value) {
    Writer<VectorSink> w;
    w.value(value);
    // The vector is a member of a local, which return would copy without the explicit move.
    return std::move(w.sink.out);
}

std::optional<EncodableValue> decodeValue(const uint8_t* data, size_t size) {
    Reader r(data, size);
    EncodableValue v;
    // Both tests are needed: 00 00 decodes a null but leaves a byte over, so it is refused.
    if (!r.value(v, 0) || !r.atEnd()) return std::nullopt;
    return v;
}

EncodableBytes encodeMethodCall(const MethodCall& call) {
    Writer<VectorSink> w;
    writeCall(w, call);
    return std::move(w.sink.out);
}

// Walks the whole call without storing a byte; the result holds only while the call stays
// unchanged.
size_t encodedSize(const MethodCall& call) {
    Writer<CountingSink> w;
    writeCall(w, call);
    return w.sink.used;
}

// Aborts the process if capacity is too small, rather than returning an error.
void encodeMethodCallInto(const MethodCall& call, uint8_t* out, size_t capacity, ViewWritten viewWritten) {
    Writer<BufferSink> w{BufferSink{out, capacity}, std::move(viewWritten)};
    writeCall(w, call);
}

// In Viewed mode only byte lists point into data; text, including the method name, is still
// copied.
std::optional<MethodCall> decodeMethodCall(const uint8_t* data, size_t size, ByteLists byteLists) {
    Reader r(data, size, byteLists);
    EncodableValue name;
    MethodCall call;
    if (!r.value(name, 0) || !name.is<std::string>()) return std::nullopt;
    if (!r.value(call.arguments, 0) || !r.atEnd()) return std::nullopt;
    call.method = *name.get<std::string>();
    return call;
}

namespace {
// Writes just the tag and size: a list start for two items is 0C 02. The caller must then append
// exactly as many items, entries or bytes as it announced.
EncodableBytes started(uint8_t type, size_t size) {
    Writer<VectorSink> w;
    w.byte(type);
    w.size(size);
    return std::move(w.sink.out);
}
}

EncodableBytes encodeListStart(size_t count) { return started(kList, count); }
EncodableBytes encodeMapStart(size_t count) { return started(kMap, count); }
EncodableBytes encodeByteListStart(size_t size) { return started(kBytes, size); }

// A success carries at least a status byte and a tag, 00 00 for null, so it cannot be mistaken for
// the empty message of the not-implemented case.
EncodableBytes encodeReply(const MethodReply& reply) {
    Writer<VectorSink> w;
    switch (reply.kind) {
    case MethodReply::Kind::Success:
        w.byte(0);
        w.value(reply.value);
        break;
    case MethodReply::Kind::Error:
        w.byte(1);
        w.value(EncodableValue(reply.errorCode));
        w.value(EncodableValue(reply.errorMessage));
        w.value(reply.errorDetails);
        break;
    case MethodReply::Kind::NotImplemented: break;
    }
    return std::move(w.sink.out);
}

std::optional<MethodReply> decodeReply(const uint8_t* data, size_t size) {
    // Must precede the status read, which would find no byte in an empty message.
    if (size == 0) return MethodReply::notImplemented();
    Reader r(data, size);
    uint8_t status;
    r.byte(status);
    if (status == 0) {
        EncodableValue v;
        if (!r.value(v, 0) || !r.atEnd()) return std::nullopt;
        return MethodReply::success(std::move(v));
    }
    if (status == 1) {
        // Read in the order encodeReply writes them; details may be of any type, while code must
        // be text.
        EncodableValue code, message, details;
        if (!r.value(code, 0) || !r.value(message, 0) || !r.value(details, 0) || !r.atEnd()) return std::nullopt;
        if (!code.is<std::string>()) return std::nullopt;
        // Peers may send no message at all.
        if (!message.is<std::string>() && !message.isNull()) return std::nullopt;
        return MethodReply::error(*code.get<std::string>(),
                                  message.isNull() ? std::string() : *message.get<std::string>(),
                                  std::move(details));
    }
    return std::nullopt;
}

}
