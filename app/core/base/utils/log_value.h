#pragma once
// A value handed to the logger: a text form, or a map or list shared by
// reference, so that the logger can tell one map from another (and spot a
// map that contains itself).

#include "core/base/json_fwd.h"

#include <QString>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

class LogValue {
public:
    using Map = std::vector<std::pair<QString, LogValue>>;
    using List = std::vector<LogValue>;

    LogValue() : _v(QStringLiteral("null")) {}
    LogValue(const char* text) : _v(QString::fromUtf8(text)) {}
    LogValue(const QString& text) : _v(text) {}
    LogValue(const std::string& text) : _v(QString::fromStdString(text)) {}
    LogValue(int n) : _v(QString::number(n)) {}
    LogValue(qint64 n) : _v(QString::number(n)) {}
    LogValue(double n) : _v(QString::number(n)) {}
    LogValue(bool b) : _v(b ? QStringLiteral("true") : QStringLiteral("false")) {}
    LogValue(std::shared_ptr<Map> map) : _v(std::move(map)) {}
    LogValue(std::shared_ptr<List> list) : _v(std::move(list)) {}

    // Objects become maps, arrays lists, texts their text, other values their
    // JSON text.
    static LogValue fromJson(const Json& value);

    bool isText() const { return std::holds_alternative<QString>(_v); }
    bool isMap() const { return std::holds_alternative<std::shared_ptr<Map>>(_v); }
    bool isList() const { return std::holds_alternative<std::shared_ptr<List>>(_v); }
    const QString& text() const { return std::get<QString>(_v); }
    const std::shared_ptr<Map>& map() const { return std::get<std::shared_ptr<Map>>(_v); }
    const std::shared_ptr<List>& list() const { return std::get<std::shared_ptr<List>>(_v); }

private:
    std::variant<QString, std::shared_ptr<Map>, std::shared_ptr<List>> _v;
};
