#pragma once
// Reading service results into records.
//
// Convention, used by every model: `T::fromJson(value)` returns the record by
// value, or throws `model::DecodeError` naming the key path of the first bad
// value ("members[2].id: expected int, got string"). A throw ends the decoding
// of the whole result: the caller catches once around the top-level decoder
// and delivers nothing, so elements read before the bad one are dropped too.
// Nothing else escapes a decoder (no nlohmann exception, no crash): a value of
// any shape either decodes or throws `DecodeError`.
//
// How a key is read:
//   int       a JSON integer (no fraction or exponent) that fits in 64 bits;
//             3.0, "3" and true are other kinds.
//   text      a JSON string.
//   required  absent, null or another kind throws.
//   optional  absent or null leaves the field empty; another kind throws.
//   default d absent or null gives d; another kind throws.
//   tolerant  absent, null or another kind leaves the field empty; never throws.
// Lists of records come in the readings named by the list helpers below.
//
// Records are plain structs; records that are handed on to dialogs travel as
// `Ptr<T>` so that the holder and the dialog share one record.

#include "core/base/json.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

class QWidget;

namespace model {

class DecodeError : public std::runtime_error {
public:
    DecodeError(std::string path, const std::string& reason);
    // The dotted key path of the bad value, empty for the result value itself.
    const std::string& path() const { return _path; }
    const std::string& reason() const { return _reason; }
    // The same error seen from one level up ("members[2]" + "id").
    DecodeError under(const std::string& outer) const;

private:
    std::string _path;
    std::string _reason;
};

template <class T> using Ptr = std::shared_ptr<T>;
template <class T> using List = QList<Ptr<T>>;

using OptInt = std::optional<qint64>;
using OptText = std::optional<QString>;

// Locates a view on screen: the view that a pop-up anchors to sets it when it
// is built. A fresh record has a fresh, empty key.
using AnchorKey = QPointer<QWidget>;

namespace decode {

// The kind name of a value, for error texts ("int", "real", "text", ...).
const char* kindName(const Json& value);

// Throws unless `value` is an object.
void requireObject(const Json& value);

// The member `key` of `object`, or nullptr when absent (or `object` is not an
// object at all).
const Json* find(const Json& object, const char* key);

qint64 requiredInt(const Json& object, const char* key);
OptInt optionalInt(const Json& object, const char* key);
qint64 defaultInt(const Json& object, const char* key, qint64 fallback);
OptInt tolerantInt(const Json& object, const char* key);

QString requiredText(const Json& object, const char* key);
OptText optionalText(const Json& object, const char* key);
QString defaultText(const Json& object, const char* key, const QString& fallback);
OptText tolerantText(const Json& object, const char* key);

// Any JSON value, kept unchanged; absent gives null.
Json anyValue(const Json& object, const char* key);

// Whether `value` is an int as defined above.
bool isInt(const Json& value);

// Decodes one element with `T::fromJson`, prefixing its errors with `where`.
template <class T> Ptr<T> element(const Json& value, const std::string& where) {
    if (!value.is_object()) throw DecodeError(where, std::string("expected object, got ") + kindName(value));
    try {
        return std::make_shared<T>(T::fromJson(value));
    } catch (const DecodeError& e) {
        throw e.under(where);
    }
}

// Every element must be an object; decoded in order.
template <class T> List<T> objects(const Json& list, const std::string& where) {
    List<T> out;
    out.reserve(qsizetype(list.size()));
    std::size_t i = 0;
    for (const Json& item : list) {
        out.append(element<T>(item, where + "[" + std::to_string(i) + "]"));
        ++i;
    }
    return out;
}

// Object list, optional: absent or null gives no list; otherwise a list of objects.
template <class T> std::optional<List<T>> optionalObjectList(const Json& object, const char* key) {
    const Json* v = find(object, key);
    if (!v || v->is_null()) return std::nullopt;
    if (!v->is_array()) throw DecodeError(key, std::string("expected list, got ") + kindName(*v));
    return objects<T>(*v, key);
}

// Object list, required: as optional, but absent or null throws.
template <class T> List<T> requiredObjectList(const Json& object, const char* key) {
    const Json* v = find(object, key);
    if (!v) throw DecodeError(key, "missing");
    if (!v->is_array()) throw DecodeError(key, std::string("expected list, got ") + kindName(*v));
    return objects<T>(*v, key);
}

// Object list, empty by default: absent or null gives an empty list.
template <class T> List<T> defaultObjectList(const Json& object, const char* key) {
    return optionalObjectList<T>(object, key).value_or(List<T>{});
}

// Object list if a list: taken only when the value is a list of objects;
// anything else gives an empty list.
template <class T> List<T> objectListIfList(const Json& value, const std::string& where) {
    if (!value.is_array()) return {};
    return objects<T>(value, where);
}
template <class T> List<T> objectListIfList(const Json& object, const char* key) {
    const Json* v = find(object, key);
    return v ? objectListIfList<T>(*v, std::string(key)) : List<T>{};
}

// Tolerant list: taken only when the value is a list (else no list); null
// elements are skipped; an element that is neither null nor an object throws.
template <class T> std::optional<List<T>> tolerantObjectList(const Json& object, const char* key) {
    const Json* v = find(object, key);
    if (!v || !v->is_array()) return std::nullopt;
    List<T> out;
    std::size_t i = 0;
    for (const Json& item : *v) {
        if (!item.is_null()) out.append(element<T>(item, std::string(key) + "[" + std::to_string(i) + "]"));
        ++i;
    }
    return out;
}

// A result that is a JSON list or null: null gives an empty list; any other
// value must be a list of objects.
template <class T> List<T> resultList(const Json& value) {
    if (value.is_null()) return {};
    if (!value.is_array()) throw DecodeError("", std::string("expected list, got ") + kindName(value));
    return objects<T>(value, "");
}

}  // namespace decode

namespace encode {

Json orNull(const OptInt& value);
Json orNull(const OptText& value);

template <class T> Json list(const List<T>& items) {
    Json out = Json::array();
    for (const auto& item : items) out.push_back(item ? item->toJson() : Json());
    return out;
}
template <class T> Json list(const std::optional<List<T>>& items) { return items ? list(*items) : Json(); }

}  // namespace encode

}  // namespace model
