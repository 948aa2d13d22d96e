/*
 * Keeps the panel's pixel width in step with the screen scale and paints its white shape, while
 * the surrounding layout decides the height. A subclass calls buildBar() to get the top bar; until
 * then the pointers behind backArrow() and barTitle() are null.
 */
#include "common/widget/member_side_panel.h"

#include "common/screen_util.h"
#include "common/widget/panel_title_bar.h"

#include <QPainter>
#include <QPainterPath>

MemberSidePanel::MemberSidePanel(design::W width, QWidget* parent) : QWidget(parent), _width(width) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &MemberSidePanel::applySizes);
}

void MemberSidePanel::applySizes() { setFixedWidth(_width.px()); }

QWidget* MemberSidePanel::buildBar(const QString& title, std::function<void()> onBack) {
    auto* bar = new PanelTitleBar({.title = title, .onBack = std::move(onBack)}, this);
    _back = bar->backArrow();
    _barTitle = bar->titleLabel();
    return bar;
}

QSize MemberSidePanel::sizeHint() const { return QSize(_width.px(), PageLooks::kSidePanelFillHeight); }

// Nothing is painted outside the rounded path, so whatever lies behind the panel shows at the four
// corners.
void MemberSidePanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    const double radius = PageLooks::kSidePanel.radius.scaled();
    panel.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(panel, Qt::white);
}
