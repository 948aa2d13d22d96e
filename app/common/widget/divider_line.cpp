/*
 * Each divider fixes its own size from the scaled thickness plus its margins, and does so again on
 * every ScreenUtil change. Painting then works the strip out from the widget's current rectangle,
 * so no line geometry is stored.
 */
#include "common/widget/divider_line.h"

#include "common/screen_util.h"

#include <QPainter>

namespace {
// Never below one pixel, so a small scale factor cannot round the line away.
int thickness(design::H length) { return qMax(1, length.px()); }
}

LineHorizontal::LineHorizontal(Args args, QWidget* parent) : QWidget(parent), _args(std::move(args)) {
    setObjectName(QStringLiteral("LineHorizontal"));
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &LineHorizontal::relayout);
    relayout();
}

void LineHorizontal::relayout() {
    const int vertical = thickness(kThickness) + _args.margin.top() + _args.margin.bottom();
    setFixedHeight(vertical);
    // The length leaves the margins out: a width of 100 with side margins of 8 fixes the widget at
    // 116. Without a length the layout stretches it.
    if (_args.width) setFixedWidth(qRound(*_args.width) + _args.margin.left() + _args.margin.right());
    else setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    update();
}

QRect LineHorizontal::lineRect() const {
    const QRect inner = rect().marginsRemoved(_args.margin);
    return QRect(inner.left(), inner.top(), inner.width(), thickness(kThickness));
}

void LineHorizontal::paintEvent(QPaintEvent*) { QPainter(this).fillRect(lineRect(), _args.color); }

LineVertical::LineVertical(Args args, QWidget* parent) : QWidget(parent), _args(std::move(args)) {
    setObjectName(QStringLiteral("LineVertical"));
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &LineVertical::relayout);
    relayout();
}

void LineVertical::relayout() {
    setFixedWidth(thickness(kThickness) + _args.margin.left() + _args.margin.right());
    if (_args.height) setFixedHeight(qRound(*_args.height) + _args.margin.top() + _args.margin.bottom());
    else setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    update();
}

QRect LineVertical::lineRect() const {
    const QRect inner = rect().marginsRemoved(_args.margin);
    // Takes the height from the widget, so a stretched line follows its layout, less the margins.
    return QRect(inner.left(), inner.top(), thickness(kThickness), inner.height());
}

void LineVertical::paintEvent(QPaintEvent*) { QPainter(this).fillRect(lineRect(), _args.color); }
