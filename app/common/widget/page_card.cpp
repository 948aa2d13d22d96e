/*
 * Fills a widget's rectangle with the rounded card and builds plain white pages; the painter opens
 * on the widget itself, so paintPageCard belongs inside that widget's paintEvent.
 */
#include "common/widget/page_card.h"

#include "common/page_looks.h"

#include <QPalette>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

void paintPageCard(QWidget* widget) {
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = PageLooks::kCard.radius.scaled();
    QPainterPath card;
    card.addRoundedRect(QRectF(widget->rect()), radius, radius);
    painter.fillPath(card, QColor::fromRgba(PageLooks::kCard.fill));
}

QWidget* emptyPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("EmptyPage"));
    // Without this a child widget does not fill itself with its palette's Window colour.
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, Qt::white);
    page->setPalette(palette);
    return page;
}
