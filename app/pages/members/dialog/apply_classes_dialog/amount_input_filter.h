#pragma once
// The amount field of the enrolment form keeps the leading part of what is
// typed or pasted that reads as an amount: digits, at most one point and at
// most two decimals. So "." and ".5" can be typed on the way to an amount,
// and a pasted "12.345" becomes "12.34" instead of being refused whole.
// Whether the amount may be sent is decided at confirm, not here.

#include <QValidator>

class AmountInputFilter : public QValidator {
public:
    explicit AmountInputFilter(QObject* parent = nullptr) : QValidator(parent) {}

    // The leading part of `text` that the field keeps.
    static QString leadingAmount(const QString& text);

    State validate(QString& input, int& pos) const override;
};
