/*
 * Paints one line of text and a bar below it, both placed from the same font metrics. Sizes are
 * computed on demand, so a change of arguments or screen units only has to request a new layout
 * and a repaint.
 */
#include "common/widget/underline_text.h"

#include "common/app_fonts.h"
#include "common/screen_util.h"

#include <QPainter>

UnderlineText::UnderlineText(Args args, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("UnderlineText"));
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, [this] {
        updateGeometry();
        update();
    });
    setArgs(std::move(args));
}

void UnderlineText::setArgs(Args args) {
    _args = std::move(args);
    updateGeometry();
    update();
}

QFont UnderlineText::font() const { return AppFonts::font(AppFonts::kRegular, kFontSize.scaled()); }

QString UnderlineText::shownText() const {
    return QFontMetricsF(font()).elidedText(_args.text, Qt::ElideRight, width());
}

// Measures the full text, not shownText(), so the size hint asks for enough room to avoid the
// ellipsis.
double UnderlineText::barWidth() const { return QFontMetricsF(font()).horizontalAdvance(_args.text); }

double UnderlineText::columnHeight() const {
    return QFontMetricsF(font()).height() + kGap.scaled() + kBarHeight.scaled();
}

// A column 20 high in a widget 40 high starts at 10; in a widget lower than the column it starts
// at 0, never above the edge.
double UnderlineText::columnTop() const {
    return _args.isCenter ? qMax(0.0, (height() - columnHeight()) / 2) : 0.0;
}

QSize UnderlineText::sizeHint() const { return QSize(qCeil(barWidth()), qCeil(columnHeight())); }

void UnderlineText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(font());
    const double top = columnTop();
    painter.setFont(font());
    painter.setPen(_args.textColor);
    // drawText takes the baseline, hence the ascent added to the top.
    painter.drawText(QPointF(0, top + metrics.ascent()), shownText());
    painter.fillRect(QRectF(0, top + metrics.height() + kGap.scaled(), barWidth(), kBarHeight.scaled()), _args.lineColor);
}
