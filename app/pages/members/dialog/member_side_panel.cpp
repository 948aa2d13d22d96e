#include "pages/members/dialog/member_side_panel.h"

#include "common/screen_util.h"
#include "common/widget/panel_title_bar.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// A tall wish that the right-aligned overlay grants only up to the page
// area's height, so the panel always fills the area from top to bottom.
constexpr int kFillHeight = 1 << 20;
}

MemberSidePanel::MemberSidePanel(double width, QWidget* parent) : QWidget(parent), _width(width) {
    setFixedWidth(su::wi(_width));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, [this] { setFixedWidth(su::wi(_width)); });
}

QWidget* MemberSidePanel::buildBar(const QString& title, std::function<void()> onBack) {
    auto* bar = new PanelTitleBar({.title = title, .onBack = std::move(onBack)}, this);
    _back = bar->backArrow();
    _barTitle = bar->titleLabel();
    return bar;
}

QSize MemberSidePanel::sizeHint() const { return QSize(su::wi(_width), kFillHeight); }

void MemberSidePanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(rect()), su::r(kRadius), su::r(kRadius));
    painter.fillPath(panel, Qt::white);
}
