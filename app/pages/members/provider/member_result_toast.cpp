/*
 * Measures and paints a fixed-size box holding an icon and one line of text, with colours and icon
 * chosen by a flag set at construction. sizeHint() derives the box from the design units and the
 * text's width, relayout() fixes the widget to it, and paintEvent() places the parts with the same
 * units, so the two sums have to change together. A ScreenUtil change runs relayout() again, and
 * no scaled value is kept between calls.
 */
#include "pages/members/provider/member_result_toast.h"

#include "common/assets.h"
#include "common/screen_util.h"
#include "common/style_res.h"

#include <QPainter>

namespace {
TextStyle textStyle(bool success) { return success ? StyleRes::c_63BF2F_14_r() : StyleRes::c_FF3657_14_r(); }
}

MemberResultToast::MemberResultToast(bool success, QString text, QWidget* parent)
    : QWidget(parent), _success(success), _text(std::move(text)) {
    setObjectName(QStringLiteral("MemberResultToast"));
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &MemberResultToast::relayout);
    relayout();
}

QString MemberResultToast::icon() const { return _success ? kSuccessIcon : kFailureIcon; }
QColor MemberResultToast::background() const {
    return QColor::fromRgba(_success ? kSuccessBackground : kFailureBackground);
}
QColor MemberResultToast::border() const { return QColor::fromRgba(_success ? kSuccessBorder : kFailureBorder); }
QColor MemberResultToast::textColor() const { return textStyle(_success).color; }

// At a scale of 1 a text 60 wide gives 2 * 20 + 16 + 8 + 60 = 124. Both sides are rounded up,
// because rounding down could cut a fractional text width.
QSize MemberResultToast::sizeHint() const {
    const TextStyle style = textStyle(_success);
    const double textWidth = QFontMetricsF(style.font).horizontalAdvance(_text);
    // The strut fixes the line to the 14-point box whatever the glyphs are.
    const double content = qMax(kIconSide.scaled(), StyleRes::f_14_strut().lineHeight());
    const double width = 2 * kPaddingX.scaled() + kIconSide.scaled() + kIconGap.scaled() + textWidth;
    return QSize(qCeil(width), qCeil(content + 2 * kPaddingY.scaled()));
}

void MemberResultToast::relayout() {
    setFixedSize(sizeHint());
    update();
}

void MemberResultToast::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border(), kBorderWidth));
    painter.setBrush(background());
    const double radius = kRadius.scaled();
    // The pen is centred on the path, so without this half-width inset the outer half of the
    // border would fall outside the widget and be clipped.
    const double inset = kBorderWidth / 2.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), radius, radius);

    const double side = kIconSide.scaled();
    const QRectF iconRect(kPaddingX.scaled(), (height() - side) / 2, side, side);
    const QPixmap pixmap = Assets::pixmap(icon(), iconRect.size().toSize(), devicePixelRatioF());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!pixmap.isNull()) painter.drawPixmap(iconRect.toRect(), pixmap);

    const TextStyle style = textStyle(_success);
    painter.setFont(style.font);
    painter.setPen(style.color);
    // The rectangle runs to the widget's right edge, over the right padding, so rounding in the
    // icon's position can't squeeze the text.
    const QRectF textRect(iconRect.right() + kIconGap.scaled(), 0, width() - iconRect.right() - kIconGap.scaled(), height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, _text);
}
