#include "pages/members/dialog/member_side_panel.h"

#include "common/app_colors.h"
#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/tap_area.h"

#include <QHBoxLayout>
#include <QLabel>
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
    auto* bar = new QWidget(this);
    bar->setFixedHeight(su::hi(kBarHeight));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(su::wi(kBarPaddingX), 0, su::wi(kBarPaddingX), 0);
    row->setSpacing(su::wi(kBackGap));
    _back = new TapArea(bar);
    _back->setObjectName(QStringLiteral("backArrow"));
    _back->setCursor(Qt::PointingHandCursor);
    const QSize icon(su::wi(kBackIconSide), su::hi(kBackIconSide));
    _back->setFixedSize(icon);
    auto* arrow = new QLabel(_back);
    arrow->setFixedSize(icon);
    arrow->setPixmap(Assets::pixmap(kBackIcon, icon, devicePixelRatioF()));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    _back->onTap = [onBack = std::move(onBack)] {
        if (onBack) onBack();
    };
    row->addWidget(_back);
    _barTitle = new QLabel(title, bar);
    _barTitle->setObjectName(QStringLiteral("barTitle"));
    StyleRes::make(AppColors::kMainText, kTitleSize, AppFonts::kBold).applyTo(_barTitle);
    row->addWidget(_barTitle, 1);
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
