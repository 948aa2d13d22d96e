/*
 * Cuts typed or pasted text down to its leading amount and accepts the result, so the field
 * corrects input instead of refusing it.
 */
#include "pages/members/dialog/apply_classes_dialog/amount_input_filter.h"

#include <QRegularExpression>

QString AmountInputFilter::leadingAmount(const QString& text) {
    // ASCII digits only: the amount is read as a number later.
    static const QRegularExpression leading(QStringLiteral("^[0-9]*\\.?[0-9]{0,2}"));
    return leading.match(text).captured(0);
}

QValidator::State AmountInputFilter::validate(QString& input, int& pos) const {
    const QString kept = leadingAmount(input);
    // The kept text is a prefix, so equal lengths mean nothing was cut.
    if (kept.size() != input.size()) {
        input = kept;
        pos = qMin(pos, int(kept.size()));
    }
    return Acceptable;
}
