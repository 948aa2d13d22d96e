/*
 * Draws the state of a HomeUpdate and turns taps into calls on it. Four observed values lead to
 * one refresh, which works out visibility, progress, text and button colour afresh, so no state is
 * kept here. applySizes sets the geometry for the current screen scale and ends in the same
 * refresh. The button acts only on a finished download, while a tap elsewhere leads to the dialog.
 */
#include "pages/home/update_banner.h"

#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/screen_util.h"
#include "common/widget/filled_button.h"
#include "common/app_colors.h"
#include "common/widget/update_dialog/update_dialog.h"
#include "common/widget/update_dialog/update_progress_bar.h"
#include "common/widget/update_dialog/update_texts.h"
#include "pages/home/home_page_style.h"
#include "pages/home/home_update.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr const HomeStyle::UpdateBannerLook& kLook = HomeStyle::kUpdateBanner;
const QString kIconPath = QStringLiteral("assets/images/update_icon.png");
const QString kArrowPath = QStringLiteral("assets/images/icon_right.png");

}

UpdateBanner::UpdateBanner(HomeUpdate& update, QWidget* parent) : Tappable(parent), _update(update) {
    _bar = new UpdateProgressBar(UpdateDialog::kTrack, kLook.fill, this);
    _icon = new QLabel(this);
    _text = new QLabel(this);
    _arrow = new QLabel(this);
    // Presses on the icon, text and arrow fall through to the banner, so onTap covers them; the
    // button still takes its own clicks.
    for (QLabel* l : {_icon, _text, _arrow}) l->setAttribute(Qt::WA_TransparentForMouseEvents);
    _text->setTextFormat(Qt::PlainText);
    // Text, font and size are left open here: refresh sets the first, applySizes the other two.
    _button = new FilledButton(QString(), {.fill = kLook.buttonBusy, .radius = kLook.buttonRadius, .fontSize = 0}, this);
    auto* row = new QHBoxLayout(this);
    row->setSpacing(0);
    // Both gaps start at zero width and get their real one in applySizes. The layout owns them
    // once added.
    _iconGap = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    _buttonGap = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    row->addWidget(_icon);
    row->addItem(_iconGap);
    row->addWidget(_text);
    row->addWidget(_arrow);
    row->addItem(_buttonGap);
    row->addWidget(_button);
    row->addStretch(1);
    connect(_button, &QPushButton::clicked, this, &UpdateBanner::onButton);
    onTap = [this] { onBannerTap(); };

    _update.updateInfo.subscribe(this, [this] { refresh(); });
    _update.hasNewVersion.subscribe(this, [this] { refresh(); });
    _update.showUpdateBanner.subscribe(this, [this] { refresh(); });
    _update.downloadProgress.subscribe(this, [this] { refresh(); });
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &UpdateBanner::applySizes);
    // Runs last because it reaches into the layout and every child made above; it also draws the
    // first state.
    applySizes();
}

void UpdateBanner::applySizes() {
    setFixedSize(kLook.width.px(), kLook.height.px());
    _bar->setGeometry(rect());
    _bar->setRadius(kLook.radius.scaled());
    // The progress bar is outside the layout and fills the whole banner, so it must stay at the
    // bottom of the stack or it would cover the text and button.
    _bar->lower();
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->setContentsMargins(kLook.left.px(), 0, 0, 0);
    const int icon = kLook.icon.px();
    _icon->setFixedSize(icon, icon);
    _icon->setPixmap(Assets::pixmap(kIconPath, _icon->size(), devicePixelRatioF()));
    const QSize arrow(kLook.arrowWidth.px(), kLook.arrowHeight.px());
    _arrow->setFixedSize(arrow);
    _arrow->setPixmap(Assets::pixmap(kArrowPath, arrow, devicePixelRatioF()));
    _text->setFont(AppFonts::font(AppFonts::kRegular, kLook.textFont.scaled()));
    _text->setStyleSheet(QStringLiteral("color:%1;").arg(AppColors::css(AppColors::kTheme)));
    _iconGap->changeSize(kLook.gap.px(), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    _buttonGap->changeSize(kLook.gap.px(), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    // A spacer's changeSize has no effect on a layout that has cached its sizes until the layout
    // is invalidated.
    row->invalidate();
    _button->setFixedSize(kLook.buttonWidth.px(), kLook.buttonHeight.px());
    _button->setFont(AppFonts::font(AppFonts::kRegular, kLook.buttonFont.scaled()));
    refresh();
}

void UpdateBanner::refresh() {
    setVisible(_update.hasNewVersion() && _update.showUpdateBanner());
    const double progress = _update.downloadProgress();
    _bar->setProgress(progress);
    _text->setText(QStringLiteral("已有更新 版本：") + update_texts::plainVersion(_update.version()));
    // Only exactly 1.0 counts as finished: at 0.99 the button keeps its busy colour and
    // downloading text. onButton makes the same test, so look and action agree.
    const bool ready = progress == 1.0;
    _button->setText(ready ? QStringLiteral("去更新")
                           : QStringLiteral("下载中%1%").arg(update_texts::percent(progress)));
    _button->setFill(ready ? AppColors::kTheme : kLook.buttonBusy);
}

void UpdateBanner::onButton() {
    if (_update.downloadProgress() == 1.0) _update.installApk(this);
}

void UpdateBanner::onBannerTap() {
    // Cleared before the dialog opens; the subscription on this flag runs refresh, which hides the
    // banner.
    _update.showUpdateBanner = false;
    _update.showUpdateDialog(this);
}
