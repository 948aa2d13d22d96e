/*
 * Draws one button from the kind, page and current flag given at construction, plus the enabled
 * state. Painting lays down the bordered box first, then the number or the chevron over it. The
 * number and its font are stored on the button, so sizeHint measures the same text that paintEvent
 * draws.
 */
#include "common/widget/pagination_button.h"

#include "common/app_fonts.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// The chevron inside its 16 x 16 icon box, pointing left; the right arrow
// is its mirror image.
constexpr QPointF kChevron[] = {{10.0, 3.5}, {5.5, 8.0}, {10.0, 12.5}};
constexpr double kChevronStroke = 1.8;
}

PaginationButton::PaginationButton(int page, bool current, QWidget* parent)
    : QAbstractButton(parent), _kind(Kind::page), _page(page), _current(current) {
    setObjectName(QStringLiteral("PaginationPage"));
    setText(QString::number(page));
    setFont(AppFonts::font(AppFonts::kRegular, kFontSize));
    setCursor(Qt::PointingHandCursor);
}

PaginationButton::PaginationButton(Kind arrow, QWidget* parent) : QAbstractButton(parent), _kind(arrow) {
    setObjectName(arrow == Kind::previous ? QStringLiteral("PaginationPrevious") : QStringLiteral("PaginationNext"));
    setCursor(Qt::PointingHandCursor);
}

QColor PaginationButton::fillColor() const {
    // Being disabled takes precedence over being current.
    if (!isEnabled()) return QColor::fromRgba(kDisabledFill);
    return QColor::fromRgba(_current ? kCurrentFill : kFill);
}

QColor PaginationButton::foregroundColor() const {
    if (_kind != Kind::page) return QColor::fromRgba(kIconColor);
    return QColor::fromRgba(_current ? kCurrentText : kText);
}

QSize PaginationButton::sizeHint() const {
    if (_kind != Kind::page) return QSize(kMinSide, kMinSide);
    // The text width is rounded up so that the number is not clipped. A width of 20.3 gives 21 +
    // 16 = 37, wider than the minimum side; a width of 7 gives 23, so the button stays at 36.
    const int textWidth = qCeil(QFontMetricsF(font()).horizontalAdvance(text())) + 2 * kTextPadding;
    return QSize(qMax(kMinSide, textWidth), kMinSide);
}

void PaginationButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The border is drawn inside the button: half a stroke in from its edge.
    const double inset = kBorderWidth / 2.0;
    // For a 36 x 36 button the box runs from 0.5 to 35.5, and the 1 wide stroke then covers whole
    // pixels up to the edge.
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.setPen(QPen(QColor::fromRgba(kBorderColor), kBorderWidth));
    painter.setBrush(fillColor());
    painter.drawRoundedRect(box, kRadius, kRadius);
    if (_kind == Kind::page) {
        painter.setPen(foregroundColor());
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    } else {
        paintChevron(painter);
    }
}

void PaginationButton::paintChevron(QPainter& painter) const {
    // In a 36 x 36 button the origin is (10, 10), so the first chevron point lands at (20, 13.5).
    const QPointF origin((width() - kIconSize) / 2.0, (height() - kIconSize) / 2.0);
    QPainterPath path;
    for (int i = 0; i < 3; ++i) {
        QPointF p = kChevron[i];
        // Mirrored inside the icon box, before the origin is added: x 10 becomes 6 and x 5.5
        // becomes 10.5.
        if (_kind == Kind::next) p.setX(kIconSize - p.x());
        p += origin;
        if (i == 0) path.moveTo(p); else path.lineTo(p);
    }
    QPen pen(foregroundColor(), kChevronStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    // The fill brush of the box is still set; it would fill the open path as a triangle.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}
