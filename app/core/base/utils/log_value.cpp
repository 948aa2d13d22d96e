/*
 * Turns a JSON tree into the logger's value tree by recursion, so {"a":[1,"x"]} becomes a map
 * whose member a is a list of the texts 1 and x.
 */
#include "core/base/utils/log_value.h"

#include "core/base/json.h"

LogValue LogValue::fromJson(const Json& value) {
    if (value.is_object()) {
        auto map = std::make_shared<Map>();
        map->reserve(value.size());
        for (auto it = value.begin(); it != value.end(); ++it)
            map->emplace_back(QString::fromStdString(it.key()), fromJson(it.value()));
        return LogValue(std::move(map));
    }
    if (value.is_array()) {
        auto list = std::make_shared<List>();
        list->reserve(value.size());
        for (const auto& element : value) list->push_back(fromJson(element));
        return LogValue(std::move(list));
    }
    // Handled before the dump below, which would put quotes and escapes around the text.
    if (value.is_string()) return LogValue(QString::fromStdString(value.get_ref<const std::string&>()));
    return LogValue(QString::fromStdString(value.dump()));
}
