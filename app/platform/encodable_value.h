#pragma once
// The values that travel over method channels: nothing, booleans, 32- and
// 64-bit integers, reals, UTF-8 texts, byte lists, lists and maps. Plain
// C++ so that the Windows print code, built without Qt, shares it.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class EncodableValue;
using EncodableList = std::vector<EncodableValue>;
// Entries in wire order; keys may be any value, lookups compare exactly.
using EncodableMap = std::vector<std::pair<EncodableValue, EncodableValue>>;
using EncodableBytes = std::vector<uint8_t>;

using EncodableVariant = std::variant<std::monostate, bool, int32_t, int64_t, double, std::string,
                                      EncodableBytes, EncodableList, EncodableMap>;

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
