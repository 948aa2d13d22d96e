/*
 * Draws one payment as a card: a header, a line with the amount, a note, and for a refunded
 * payment a second line and note. The constructor stores the texts first, since the build methods
 * read them, and stacks the rows without gaps. The refund button is made only for a payment that
 * is not refunded, and its tap runs the callback given to the constructor. paintEvent draws the
 * border and the header's ground behind the child widgets, with the ground's height taken from
 * _header.
 */
#include "pages/members/dialog/information/pay_records/pay_record_card.h"

#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/border_line_button.h"
#include "common/widget/divider_line.h"
#include "common/widget/elided_label.h"
#include "pages/members/dialog/information/pay_records/pay_records_style.h"
#include "common/widget/trial_badge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace PayRecordsStyle;

namespace {
TextStyle plain(QRgb color) { return StyleRes::make(color, kTextSize.value, AppFonts::kRegular); }

QLabel* label(const QString& text, QRgb color, QWidget* parent) {
    auto* l = new ElidedLabel(text, parent);
    plain(color).applyTo(l);
    return l;
}

QWidget* divider(QWidget* parent) {
    return new LineHorizontal(
        {.color = QColor::fromRgba(kDivider), .margin = QMargins(kPaddingX.px(), 0, kPaddingX.px(), 0)}, parent);
}
}

PayRecordCard::PayRecordCard(const PayRecordTexts& texts, std::function<void()> onRefund, QWidget* parent)
    : QWidget(parent), _texts(texts), _onRefund(std::move(onRefund)) {
    setObjectName(QStringLiteral("payRecordCard"));
    auto* column = new QVBoxLayout(this);
    // One pixel on each side stays free of child widgets, for the border that paintEvent draws
    // there.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addWidget(buildLine({_texts.payTime, _texts.channel, _texts.operatorName}, QStringLiteral("缴费金额："),
                                _texts.money, kPaidMoney));
    column->addWidget(divider(this));
    column->addWidget(buildNote(_texts.note, !_texts.refunded));
    if (_texts.refunded) {
        _refundBlock = new QWidget(this);
        _refundBlock->setObjectName(QStringLiteral("refundBlock"));
        auto* block = new QVBoxLayout(_refundBlock);
        block->setContentsMargins(0, 0, 0, 0);
        block->setSpacing(0);
        block->addWidget(divider(_refundBlock));
        block->addWidget(buildLine({_texts.refundTime, _texts.refundChannel, _texts.refundOperator},
                                   QStringLiteral("退费金额："), _texts.refundMoney, kRefundMoney));
        block->addWidget(divider(_refundBlock));
        block->addWidget(buildNote(_texts.refundNote, false));
        column->addWidget(_refundBlock);
    }
}

QWidget* PayRecordCard::buildHeader() {
    _header = new QWidget(this);
    _header->setFixedHeight(kHeaderHeight.px());
    auto* row = new QHBoxLayout(_header);
    row->setContentsMargins(kPaddingX.px(), 0, kPaddingX.px(), 0);
    row->setSpacing(0);
    auto* nameBox = new QWidget(_header);
    auto* nameRow = new QHBoxLayout(nameBox);
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->setSpacing(kBadgeGap.px());
    if (_texts.trial) {
        _badge = new TrialBadge(nameBox);
        nameRow->addWidget(_badge, 0, Qt::AlignVCenter);
    }
    auto* lesson = new ElidedLabel(_texts.lesson, nameBox);
    lesson->setObjectName(QStringLiteral("lesson"));
    StyleRes::c_222222_14_m().applyTo(lesson);
    nameRow->addWidget(lesson, 1);
    row->addWidget(nameBox, 1);
    auto* period = label(_texts.period, kFaintText, _header);
    period->setObjectName(QStringLiteral("period"));
    period->setAlignment(Qt::AlignCenter);
    row->addWidget(period, 1);
    auto* hours = label(_texts.hours, kText, _header);
    hours->setObjectName(QStringLiteral("hours"));
    hours->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(hours, 1);
    return _header;
}

QWidget* PayRecordCard::buildLine(const QStringList& texts, const QString& moneyLabel, const QString& money,
                                  QRgb moneyColor) {
    auto* line = new QWidget(this);
    line->setFixedHeight(kLineHeight.px());
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(kPaddingX.px(), 0, kPaddingX.px(), 0);
    row->setSpacing(0);
    // kLineParts[i] gives the width share of text i, and index 3 belongs to the amount, so texts
    // may hold three entries at most; both callers pass exactly three.
    for (int i = 0; i < texts.size(); ++i) row->addWidget(label(texts[i], kText, line), kLineParts[i]);
    auto* amount = new QLabel(line);
    amount->setObjectName(QStringLiteral("amount"));
    amount->setTextFormat(Qt::RichText);  // outside-input: both texts escaped below
    plain(kText).applyTo(amount);
    // The three-argument arg fills all places in one pass, so a "%1" inside the money text stays
    // as it is. Escaping shows a "<" as a character instead of letting it open a tag.
    amount->setText(QStringLiteral("%1<span style=\"color:%2\">%3</span>")
                        .arg(moneyLabel.toHtmlEscaped(), QColor::fromRgba(moneyColor).name(),
                             money.toHtmlEscaped()));
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // With Ignored the text's own width does not count, so the amount's column follows from
    // kLineParts[3] and not from how long the sum is.
    amount->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(amount, kLineParts[3]);
    return line;
}

QWidget* PayRecordCard::buildNote(const QString& note, bool withButton) {
    auto* line = new QWidget(this);
    line->setFixedHeight(kNoteHeight.px());
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(kPaddingX.px(), 0, kPaddingX.px(), 0);
    row->setSpacing(kPaddingX.px());
    auto* text = label(note, kFaintText, line);
    text->setObjectName(QStringLiteral("note"));
    row->addWidget(text, 1);
    if (withButton) {
        _refund = new BorderLineButton(kRefund.width.scaled(), kRefund.height.scaled(), [this] {
            if (_onRefund) _onRefund();
        }, line);
        _refund->setObjectName(QStringLiteral("refundButton"));
        row->addWidget(_refund, 0, Qt::AlignVCenter);
    }
    return line;
}

void PayRecordCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards puts the one-pixel pen on whole pixels: in a card 300 wide the path
    // runs from 0.5 to 299.5, and the stroke covers 0 to 1 and 299 to 300.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath frame;
    frame.addRoundedRect(box, kCardRadius.scaled(), kCardRadius.scaled());
    p.save();
    // The clip keeps the header's ground inside the rounded corners. The restore below drops it
    // before the border is drawn, as it would cut off the outer half of the stroke.
    p.setClipPath(frame);
    // QRect::bottom() is top + height - 1: with top 1 and height 40 it is 40, and the added 1
    // gives the true edge, 41.
    p.fillRect(QRectF(0, 0, width(), _header->geometry().bottom() + 1), QColor::fromRgba(kHeaderGround));
    p.restore();
    p.setPen(QPen(QColor::fromRgba(kCardBorder), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(frame);
}
