/*
 * Draws a round error mark and its message by hand. The size hint and the painting add up the same
 * indent, mark, gap and text width, so a change to one must be made in the other. Both read the
 * scaled units afresh, which is why a screen change only needs a new layout and a repaint.
 */
#include "common/widget/form_error_line.h"

#include "common/screen_util.h"
#include "common/style_res.h"

#include <QPainter>

namespace {
// The mark's exclamation stroke and dot, as parts of its side.
constexpr double kStrokeTop = 0.25;
constexpr double kStrokeBottom = 0.58;
constexpr double kDotCentre = 0.74;
constexpr double kStrokeWidth = 0.14;
}  // namespace

FormErrorLine::FormErrorLine(QString message, QWidget* parent) : QWidget(parent), _message(std::move(message)) {
    setObjectName(QStringLiteral("FormErrorLine"));
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, [this] {
        updateGeometry();
        update();
    });
}

QSize FormErrorLine::sizeHint() const {
    const TextStyle style = StyleRes::c_FF3657_12_m();
    // The taller of text line and mark wins, so neither is clipped.
    const double line = qMax(StyleRes::f_12_strut().lineHeight(), kFormErrorLine.iconSide.scaled());
    // At a scale of 1 the text starts at 114 + 12 + 2 = 128, and its own width is added to that.
    const double width = (kFormErrorLine.indent + kFormErrorLine.iconSide + kFormErrorLine.iconGap).scaled() +
                         QFontMetricsF(style.font).horizontalAdvance(_message);
    return QSize(qCeil(width), qCeil(line));
}

void FormErrorLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = kFormErrorLine.iconSide.scaled();
    const QRectF mark(kFormErrorLine.indent.scaled(), (height() - side) / 2, side, side);
    const QColor red = AppColors::color(kFormErrorLine.color);
    painter.setPen(Qt::NoPen);
    painter.setBrush(red);
    painter.drawEllipse(mark);
    painter.setPen(QPen(Qt::white, side * kStrokeWidth, Qt::SolidLine, Qt::RoundCap));
    const double x = mark.center().x();
    // With a side of 12 the stroke runs from 3 to 6.96 below the mark's top, and the dot sits at
    // 8.88.
    painter.drawLine(QPointF(x, mark.top() + side * kStrokeTop), QPointF(x, mark.top() + side * kStrokeBottom));
    // The round cap is what makes this point a dot as wide as the stroke.
    painter.drawPoint(QPointF(x, mark.top() + side * kDotCentre));

    const TextStyle style = StyleRes::c_FF3657_12_m();
    painter.setFont(style.font);
    painter.setPen(style.color);
    const double left = mark.right() + kFormErrorLine.iconGap.scaled();
    painter.drawText(QRectF(left, 0, width() - left, height()), Qt::AlignLeft | Qt::AlignVCenter, _message);
}
