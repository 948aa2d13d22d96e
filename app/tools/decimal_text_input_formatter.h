#pragma once
// Keeps a text field to a non-negative amount with at most two decimals:
// an edit whose result is not empty and does not match the amount pattern
// as a whole is refused, so the keystroke or paste has no effect.
// Set it as a QLineEdit's validator; formatEditUpdate states the rule on
// plain values.

#include <QRegularExpression>
#include <QValidator>

struct TextEditingValue {
    QString text;
    int selectionBase = 0;
    int selectionExtent = 0;
    bool operator==(const TextEditingValue&) const = default;
};

class DecimalTextInputFormatter : public QValidator {
public:
    explicit DecimalTextInputFormatter(QObject* parent = nullptr);

    static const QRegularExpression& pattern();
    static bool accepts(const QString& text);
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue, const TextEditingValue& newValue) const;

    State validate(QString& input, int& pos) const override;
};
