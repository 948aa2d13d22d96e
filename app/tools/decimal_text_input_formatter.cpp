#include "tools/decimal_text_input_formatter.h"

DecimalTextInputFormatter::DecimalTextInputFormatter(QObject* parent) : QValidator(parent) {}

const QRegularExpression& DecimalTextInputFormatter::pattern() {
    static const QRegularExpression amount(QStringLiteral(R"(^[0-9]+(\.[0-9]{0,2})?$)"));
    return amount;
}

bool DecimalTextInputFormatter::accepts(const QString& text) {
    // A whole-text match: a "$" would also match before a trailing newline.
    if (text.isEmpty()) return true;
    const QRegularExpressionMatch m = pattern().match(text);
    return m.hasMatch() && m.capturedLength() == text.size();
}

TextEditingValue DecimalTextInputFormatter::formatEditUpdate(const TextEditingValue& oldValue,
                                                             const TextEditingValue& newValue) const {
    return accepts(newValue.text) ? newValue : oldValue;
}

QValidator::State DecimalTextInputFormatter::validate(QString& input, int&) const {
    return accepts(input) ? Acceptable : Invalid;
}
