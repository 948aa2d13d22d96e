#pragma once
// One pay record as a card: header with the course, its period and hours;
// the payment line; the note with the "退费" button, or, for a refunded
// record, the refund line and the refund's note instead of the button.

#include "pages/members/dialog/information/pay_records/pay_record_texts.h"

#include <QWidget>
#include <functional>

class BorderLineButton;
class ElidedLabel;
class QHBoxLayout;
class QLabel;

class PayRecordCard : public QWidget {
    Q_OBJECT
public:
    PayRecordCard(const PayRecordTexts& texts, std::function<void()> onRefund, QWidget* parent = nullptr);

    const PayRecordTexts& texts() const { return _texts; }
    // None for a refunded record.
    BorderLineButton* refundButton() const { return _refund; }
    QWidget* trialBadge() const { return _badge; }
    QWidget* refundBlock() const { return _refundBlock; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildLine(const QStringList& texts, const QString& moneyLabel, const QString& money, QRgb moneyColor);
    QWidget* buildNote(const QString& note, bool withButton);

    PayRecordTexts _texts;
    std::function<void()> _onRefund;
    QWidget* _header = nullptr;
    QWidget* _badge = nullptr;
    BorderLineButton* _refund = nullptr;
    QWidget* _refundBlock = nullptr;
};
