#pragma once
// A text that must not reach the screen, a log line or an encoding: it has no
// conversion to QString and prints masked. Code that really needs the value
// asks for it by name with `reveal()`.

#include <QDebug>
#include <QString>

namespace model {

class SecretText {
public:
    SecretText() = default;
    explicit SecretText(QString value) : _value(std::move(value)) {}

    const QString& reveal() const { return _value; }
    bool isEmpty() const { return _value.isEmpty(); }
    bool operator==(const SecretText&) const = default;

    static constexpr const char* kMask = "******";

private:
    QString _value;
};

inline QDebug operator<<(QDebug debug, const SecretText&) { return debug << SecretText::kMask; }

}  // namespace model
