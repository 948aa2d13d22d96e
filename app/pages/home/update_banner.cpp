#include "pages/home/update_banner.h"

#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/screen_util.h"
#include "common/widget/filled_button.h"
#include "common/widget/update_dialog/update_progress_bar.h"
#include "common/widget/update_dialog/update_texts.h"
#include "pages/home/home_update.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
const QString kIconPath = QStringLiteral("assets/images/update_icon.png");
const QString kArrowPath = QStringLiteral("assets/images/icon_right.png");

QString rgba(QRgb c) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)).arg(qAlpha(c));
}
}

UpdateBanner::UpdateBanner(HomeUpdate& update, QWidget* parent) : Tappable(parent), _update(update) {
    _bar = new UpdateProgressBar(kTrack, kFill, this);
    _icon = new QLabel(this);
    _text = new QLabel(this);
    _arrow = new QLabel(this);
    for (QLabel* l : {_icon, _text, _arrow}) l->setAttribute(Qt::WA_TransparentForMouseEvents);
    _button = new FilledButton(QString(), {.fill = kButtonBusy, .radius = kButtonRadius, .fontSize = 0}, this);
    auto* row = new QHBoxLayout(this);
    row->setSpacing(0);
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
    applySizes();
}

void UpdateBanner::applySizes() {
    setFixedSize(su::wi(kSize.width()), su::hi(kSize.height()));
    _bar->setGeometry(rect());
    _bar->setRadius(su::r(kRadius));
    _bar->lower();
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->setContentsMargins(su::wi(kLeft), 0, 0, 0);
    const int icon = su::wi(kIcon);
    _icon->setFixedSize(icon, icon);
    _icon->setPixmap(Assets::pixmap(kIconPath, _icon->size(), devicePixelRatioF()));
    const QSize arrow(su::wi(kArrow.width()), su::wi(kArrow.height()));
    _arrow->setFixedSize(arrow);
    _arrow->setPixmap(Assets::pixmap(kArrowPath, arrow, devicePixelRatioF()));
    _text->setFont(AppFonts::font(AppFonts::kRegular, su::sp(kTextFont)));
    _text->setStyleSheet(QStringLiteral("color:%1;").arg(rgba(kTheme)));
    _iconGap->changeSize(su::wi(kGap), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    _buttonGap->changeSize(su::wi(kGap), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    row->invalidate();
    _button->setFixedSize(su::wi(kButton.width()), su::wi(kButton.height()));
    _button->setFont(AppFonts::font(AppFonts::kRegular, su::sp(kButtonFont)));
    refresh();
}

void UpdateBanner::refresh() {
    setVisible(_update.hasNewVersion() && _update.showUpdateBanner());
    const double progress = _update.downloadProgress();
    _bar->setProgress(progress);
    _text->setText(QStringLiteral("已有更新 版本：") + update_texts::plainVersion(_update.version()));
    const bool ready = progress == 1.0;
    _button->setText(ready ? QStringLiteral("去更新")
                           : QStringLiteral("下载中%1%").arg(update_texts::percent(progress)));
    _button->setFill(ready ? kTheme : kButtonBusy);
}

void UpdateBanner::onButton() {
    if (_update.downloadProgress() == 1.0) _update.installApk();
}

void UpdateBanner::onBannerTap() {
    _update.showUpdateBanner = false;
    _update.showUpdateDialog(this);
}
