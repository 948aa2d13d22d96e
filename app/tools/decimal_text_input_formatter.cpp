/*
 * Decides whether an edited amount text may stand; accepts() holds the rule, which both
 * formatEditUpdate() and validate() apply.
 */
#include "tools/decimal_text_input_formatter.h"

DecimalTextInputFormatter::DecimalTextInputFormatter(QObject* parent) : QValidator(parent) {}

const QRegularExpression& DecimalTextInputFormatter::pattern() {
    // "12." must match, or nobody could type on to "12.5"; ".5" and "1.234" do not. validate() has
    // no intermediate state to fall back on.
    static const QRegularExpression amount(QRegularExpression::anchoredPattern(QStringLiteral(R"([0-9]+(\.[0-9]{0,2})?)")));
    return amount;
}

bool DecimalTextInputFormatter::accepts(const QString& text) {
    return text.isEmpty() || pattern().match(text).hasMatch();
}

TextEditingValue DecimalTextInputFormatter::formatEditUpdate(const TextEditingValue& oldValue,
                                                             const TextEditingValue& newValue) const {
    return accepts(newValue.text) ? newValue : oldValue;
}

QValidator::State DecimalTextInputFormatter::validate(QString& input, int&) const {
    return accepts(input) ? Acceptable : Invalid;
}
