/*
 * Draws one radio choice by itself, mark first and label after it. A tap only reports `value`
 * through `onChanged`; the mark changes once the parent answers with `setGroupValue`, which stores
 * the new group value and repaints. The size is fixed from the scaled units and the label's width,
 * and is worked out again when ScreenUtil reports a change.
 */
#include "common/widget/radio_select.h"

#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/screen_util.h"
#include "common/style_res.h"

#include <QPainter>

namespace {
QFont labelFont() { return AppFonts::font(AppFonts::kRegular, RadioSelect::kFontSize.scaled()); }
}

RadioSelect::RadioSelect(Args args, QWidget* parent) : Tappable(parent), _args(std::move(args)) {
    setObjectName(QStringLiteral("RadioSelect"));
    setCursor(Qt::PointingHandCursor);
    onTap = [this] {
        if (_args.onChanged) _args.onChanged(_args.value);
    };
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &RadioSelect::relayout);
    relayout();
}

void RadioSelect::setGroupValue(int groupValue) {
    _args.groupValue = groupValue;
    update();
}

void RadioSelect::relayout() {
    setFixedSize(sizeHint());
    update();
}

QSize RadioSelect::sizeHint() const {
    // The label sits on the 12 sp strut: its line box is that high whatever
    // the glyphs.
    const double lineBox = StyleRes::f_12_strut().lineHeight();
    // Mark, gap and label are summed as fractions and rounded up once, in the return, so the label
    // does not lose its last pixel.
    const double width = kMarkSize.scaled() + kGap.scaled() + QFontMetricsF(labelFont()).horizontalAdvance(_args.label);
    return QSize(qCeil(width), qCeil(qMax(kMarkSize.scaled(), lineBox)));
}

void RadioSelect::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double mark = kMarkSize.scaled();
    // Centred in the height: a mark of 16 in a widget 20 high starts at 2.
    const QRectF markRect(0, (height() - mark) / 2, mark, mark);
    const QPixmap pixmap = Assets::pixmap(markImage(), markRect.size().toSize(), devicePixelRatioF());
    if (!pixmap.isNull()) painter.drawPixmap(markRect, pixmap, QRectF(pixmap.rect()));
    painter.setFont(labelFont());
    painter.setPen(QColor::fromRgba(kLabelColor));
    const QRectF labelRect(mark + kGap.scaled(), 0, width() - mark - kGap.scaled(), height());
    painter.drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, _args.label);
}
