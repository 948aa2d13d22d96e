#pragma once
// The top bar's update banner: the new version over a bar that fills with
// the download's progress, and a button that reads the percentage until the
// installer is in place, then "去更新". A tap on the button at 1.0 runs the
// installer; a tap anywhere else hides the banner and opens the dialog.
// Shown only while an update is known and the dialog is not open. Its looks
// are HomeStyle::kUpdateBanner.

#include "common/widget/filled_button.h"
#include "common/widget/tap_area.h"

class HomeUpdate;
class QLabel;
class QPushButton;
class QSpacerItem;
class UpdateProgressBar;

class UpdateBanner : public Tappable {
    Q_OBJECT
public:
    explicit UpdateBanner(HomeUpdate& update, QWidget* parent = nullptr);

    QLabel* versionLabel() const { return _text; }
    QPushButton* button() const { return _button; }
    UpdateProgressBar* progressBar() const { return _bar; }

private:
    void applySizes();
    void refresh();
    void onButton();
    void onBannerTap();

    HomeUpdate& _update;
    UpdateProgressBar* _bar;
    QLabel* _icon;
    QLabel* _text;
    QLabel* _arrow;
    FilledButton* _button;
    QSpacerItem* _iconGap;
    QSpacerItem* _buttonGap;
};
