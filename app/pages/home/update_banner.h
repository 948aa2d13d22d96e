#pragma once
// The top bar's update banner: the new version over a bar that fills with
// the download's progress, and a button that reads the percentage until the
// installer is in place, then "去更新". A tap on the button at 1.0 runs the
// installer; a tap anywhere else hides the banner and opens the dialog.
// Shown only while an update is known and the dialog is not open.

#include "common/app_colors.h"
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
    // Design pixels.
    static constexpr QSizeF kSize{301, 36};
    static constexpr double kRadius = 6;
    static constexpr double kLeft = 10;
    static constexpr double kIcon = 22;
    static constexpr double kGap = 10;
    static constexpr double kTextFont = 14;
    static constexpr QSizeF kArrow{16, 28};
    static constexpr QSizeF kButton{88, 24};
    static constexpr double kButtonRadius = 6;
    static constexpr double kButtonFont = 12;

    static constexpr QRgb kTrack = 0xFFE5E5E5;
    static constexpr QRgb kFill = AppColors::withAlpha(AppColors::kTheme, 0x4D);
    static constexpr QRgb kTheme = AppColors::kTheme;
    static constexpr QRgb kButtonBusy = 0x33000000;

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
