/*
 * Lays out the back arrow and the title in one row and forwards taps on the arrow to the owner's
 * callback, if there is one. The design sizes stay in the arguments; applySizes converts them at
 * construction and again whenever the screen units change.
 */
#include "common/widget/panel_title_bar.h"

#include "common/app_colors.h"
#include "common/assets.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/tap_area.h"

#include <QHBoxLayout>
#include <QLabel>

PanelTitleBar::PanelTitleBar(Args args, QWidget* parent)
    : QWidget(parent), _args(std::move(args)), _row(new QHBoxLayout(this)), _back(new TapArea(this)),
      _arrow(new QLabel(_back)), _title(new QLabel(_args.title, this)) {
    _back->setObjectName(QStringLiteral("backArrow"));
    _back->setCursor(Qt::PointingHandCursor);
    _back->onTap = [this] {
        if (_args.onBack) _args.onBack();
    };
    // The label covers the whole back area, so presses have to pass through it to the tap area
    // beneath.
    _arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    _title->setObjectName(QStringLiteral("barTitle"));
    _title->setTextFormat(Qt::PlainText);
    _row->addWidget(_back);
    _row->addWidget(_title, 1);
    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &PanelTitleBar::applySizes);
}

void PanelTitleBar::setTitle(const QString& title) {
    _args.title = title;
    _title->setText(title);
}

void PanelTitleBar::applySizes() {
    setFixedHeight(su::hi(_args.height));
    _row->setContentsMargins(su::wi(_args.paddingX), 0, su::wi(_args.paddingX), 0);
    _row->setSpacing(su::wi(_args.gap));
    // Width and height are converted separately, so the icon need not come out square.
    const QSize icon(su::wi(_args.arrowSide), su::hi(_args.arrowSide));
    _back->setFixedSize(icon);
    // The arrow is in no layout: it stays at the corner of `_back` and fills it only because both
    // get the same size.
    _arrow->setFixedSize(icon);
    _arrow->setPixmap(Assets::pixmap(kBackIcon, icon, devicePixelRatioF()));
    StyleRes::make(AppColors::kMainText, _args.titleSize, _args.titleFamily).applyTo(_title);
}
