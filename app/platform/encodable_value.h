#pragma once
// The values that travel over method channels: nothing, booleans, 32- and
// 64-bit integers, reals, UTF-8 texts, byte lists, lists and maps. Plain
// C++ so that the Windows print code, built without Qt, shares it.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class EncodableValue;
using EncodableList = std::vector<EncodableValue>;
// Entries in wire order; keys may be any value, lookups compare exactly.
using EncodableMap = std::vector<std::pair<EncodableValue, EncodableValue>>;
using EncodableBytes = std::vector<uint8_t>;

// A byte list that lives in someone else's buffer: a large message decoded
// or encoded without copying its bytes. It is only as good as that buffer,
// so it never outlives the message it came from or goes to. On the wire it
// is a byte list like any other.
struct EncodableByteView {
    std::span<const uint8_t> bytes;

    bool operator==(const EncodableByteView& other) const {
        return std::equal(bytes.begin(), bytes.end(), other.bytes.begin(), other.bytes.end());
    }
};

using EncodableVariant = std::variant<std::monostate, bool, int32_t, int64_t, double, std::string,
                                      EncodableBytes, EncodableList, EncodableMap, EncodableByteView>;

class EncodableValue : public EncodableVariant {
public:
    using EncodableVariant::EncodableVariant;
    EncodableValue() = default;
    // A string literal must become a text, not a boolean.
    EncodableValue(const char* text) : EncodableVariant(std::string(text)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(*this); }
    template <class T>
    bool is() const { return std::holds_alternative<T>(*this); }
    template <class T>
    const T* get() const { return std::get_if<T>(this); }

    const EncodableVariant& variant() const { return *this; }
    bool operator==(const EncodableValue& other) const { return variant() == other.variant(); }

    // The bytes of a byte list, owned or viewed; none for any other value.
    std::optional<std::span<const uint8_t>> bytes() const {
        if (const auto* owned = get<EncodableBytes>()) return std::span<const uint8_t>(*owned);
        if (const auto* view = get<EncodableByteView>()) return view->bytes;
        return std::nullopt;
    }

    // The value under a text key of a map; none when this is not a map or
    // the key is absent.
    const EncodableValue* find(const std::string& key) const;
};

inline const EncodableValue* EncodableValue::find(const std::string& key) const {
    const auto* map = get<EncodableMap>();
    if (!map) return nullptr;
    for (const auto& [k, v] : *map) {
        const auto* text = k.get<std::string>();
        if (text && *text == key) return &v;
    }
    return nullptr;
}
