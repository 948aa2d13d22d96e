/*
 * Implements the key readers that the models are built from, and the error they throw. Lookup goes
 * through `find`; the required, optional and tolerant readers differ in what they do when a key is
 * absent, null or of another kind, and the default readers build on the optional ones. An error
 * starts with the key alone and gains its outer path as `under` is applied on the way up.
 */
#include "data/model/decode.h"

#include <limits>

namespace model {

namespace {
std::string joined(const std::string& path, const std::string& reason) {
    return path.empty() ? reason : path + ": " + reason;
}
}  // namespace

// The base class is initialised first, so `joined` still sees the whole path before it is moved
// into `_path`.
DecodeError::DecodeError(std::string path, const std::string& reason)
    : std::runtime_error(joined(path, reason)), _path(std::move(path)), _reason(reason) {}

DecodeError DecodeError::under(const std::string& outer) const {
    if (outer.empty()) return *this;
    // An error about the element itself has no path yet, so the outer path stands alone, without a
    // trailing dot.
    if (_path.empty()) return DecodeError(outer, _reason);
    // An index attaches directly and a key needs a dot: "members" with "[2].id" and "members[2]"
    // with "id" both give "members[2].id".
    return DecodeError(_path.front() == '[' ? outer + _path : outer + "." + _path, _reason);
}

namespace decode {

const char* kindName(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "bool";
    case Json::value_t::number_integer:
    // Names the overflow, since "expected int, got int" would explain nothing.
    case Json::value_t::number_unsigned: return isInt(value) ? "int" : "int beyond 64 bits";
    case Json::value_t::number_float: return "real";
    case Json::value_t::string: return "text";
    case Json::value_t::array: return "list";
    case Json::value_t::object: return "object";
    default: return "other";
    }
}

bool isInt(const Json& value) {
    // `is_number_integer` is also true for unsigned values, so these are excluded here and get the
    // range check below: 9223372036854775807 passes, 9223372036854775808 does not.
    if (value.is_number_integer() && !value.is_number_unsigned()) return true;
    // Unsigned values above the 64-bit signed range do not fit the fields.
    return value.is_number_unsigned() &&
           value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<qint64>::max());
}

void requireObject(const Json& value) {
    if (!value.is_object()) throw DecodeError("", std::string("expected object, got ") + kindName(value));
}

const Json* find(const Json& object, const char* key) {
    // A non-object counts as having no keys: optional readers then give empty and required ones
    // report "missing".
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    // Points into `object`, so it is valid only while that value lives and the member stays in
    // place.
    return it == object.end() ? nullptr : &*it;
}

namespace {
[[noreturn]] void wrongKind(const char* key, const char* wanted, const Json& got) {
    throw DecodeError(key, std::string("expected ") + wanted + ", got " + kindName(got));
}
// Throws only for an absent key. A null gets through and fails the caller's kind check, as
// "expected int, got null".
const Json& present(const Json& object, const char* key) {
    const Json* v = find(object, key);
    if (!v) throw DecodeError(key, "missing");
    return *v;
}
// `get_ref` throws the JSON library's own exception for other kinds, so callers check `is_string`
// first.
QString text(const Json& v) { return QString::fromStdString(v.get_ref<const std::string&>()); }
}  // namespace

qint64 requiredInt(const Json& object, const char* key) {
    const Json& v = present(object, key);
    if (!isInt(v)) wrongKind(key, "int", v);
    return v.get<qint64>();
}

OptInt optionalInt(const Json& object, const char* key) {
    const Json* v = find(object, key);
    if (!v || v->is_null()) return std::nullopt;
    // Must come before `get`, which would quietly cut 3.7 down to 3.
    if (!isInt(*v)) wrongKind(key, "int", *v);
    return v->get<qint64>();
}

qint64 defaultInt(const Json& object, const char* key, qint64 fallback) {
    return optionalInt(object, key).value_or(fallback);
}

OptInt tolerantInt(const Json& object, const char* key) {
    const Json* v = find(object, key);
    // An integer beyond the signed 64-bit range is also left empty here.
    if (!v || !isInt(*v)) return std::nullopt;
    return v->get<qint64>();
}

QString requiredText(const Json& object, const char* key) {
    const Json& v = present(object, key);
    if (!v.is_string()) wrongKind(key, "text", v);
    return text(v);
}

OptText optionalText(const Json& object, const char* key) {
    const Json* v = find(object, key);
    if (!v || v->is_null()) return std::nullopt;
    if (!v->is_string()) wrongKind(key, "text", *v);
    return text(*v);
}

QString defaultText(const Json& object, const char* key, const QString& fallback) {
    return optionalText(object, key).value_or(fallback);
}

OptText tolerantText(const Json& object, const char* key) {
    const Json* v = find(object, key);
    if (!v || !v->is_string()) return std::nullopt;
    return text(*v);
}

Json anyValue(const Json& object, const char* key) {
    const Json* v = find(object, key);
    // Returns a copy, in which an absent key and an explicit null look the same.
    return v ? *v : Json();
}

}  // namespace decode

namespace encode {

// The key stays in the output with a null, which the optional and tolerant readers take as empty
// again.
Json orNull(const OptInt& value) { return value ? Json(*value) : Json(); }
Json orNull(const OptText& value) { return value ? toJsonText(*value) : Json(); }

}  // namespace encode

}  // namespace model
