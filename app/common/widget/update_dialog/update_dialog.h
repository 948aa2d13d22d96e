#pragma once
// The update dialog: the new version, what is new, the download's progress,
// and "立即安装" / "稍后安装". It follows the progress while it is open. It
// has no back action; it closes only through its close icon and "稍后安装",
// which both report `onLater` and then `onDismiss`.

#include "common/app_colors.h"
#include "common/widget/filled_button.h"
#include "core/state/observable.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;
class UpdateProgressBar;

struct UpdateDialogArgs {
    QString version;     // as the service writes it, "Ver：…"
    QString remindWord;
    // Must outlive the dialog's subscription (it ends with either of them).
    const Observable<double>* progress = nullptr;
    std::function<void()> onInstall;  // called only at progress 1.0
    std::function<void()> onLater;
};

class UpdateDialog : public QWidget {
    Q_OBJECT
public:
    // Design pixels.
    static constexpr QSizeF kSize{804, 445};
    static constexpr double kCloseInset = 25;
    static constexpr double kCloseSize = 24;
    static constexpr double kLeft = 60;
    static constexpr double kTitleTop = 47;
    static constexpr double kTitleFont = 30;
    static constexpr double kTagGap = 10;
    static constexpr double kTagFont = 16;
    static constexpr double kTagPadX = 6, kTagPadY = 2, kTagRadius = 5;
    static constexpr double kRemindGap = 20;
    static constexpr double kRemindHeight = 108;
    static constexpr double kRemindFont = 12;
    static constexpr double kBarGap = 37;
    static constexpr double kBarWidth = 306;
    static constexpr double kBarHeight = 6;  // plain pixels
    static constexpr double kBarRadius = 4;  // plain pixels
    static constexpr double kPercentGap = 10;
    static constexpr double kPercentFont = 12;
    static constexpr double kButtonsGap = 38;
    static constexpr QSizeF kButton{151, 40};
    static constexpr double kButtonSpacing = 14;
    static constexpr double kButtonFont = 16;
    static constexpr double kButtonRadius = 6;

    static constexpr QRgb kTitleColor = 0xFF000000;
    static constexpr QRgb kTheme = AppColors::kTheme;
    static constexpr QRgb kTagBackground = AppColors::withAlpha(AppColors::kTheme, 0x1A);
    static constexpr QRgb kRemindColor = AppColors::withAlpha(AppColors::kMainText, 0xB3);
    static constexpr QRgb kTrack = 0xFFE5E5E5;
    static constexpr QRgb kPercentColor = AppColors::withAlpha(AppColors::kMainText, 0x66);
    static constexpr QRgb kInstallIdle = 0xFFF4F4F6;

    explicit UpdateDialog(UpdateDialogArgs args, QWidget* parent = nullptr);

    // Closes the dialog's overlay; given by its opener.
    std::function<void()> onDismiss;

    QLabel* tagLabel() const { return _tag; }
    QLabel* remindLabel() const { return _remind; }
    QLabel* percentLabel() const { return _percent; }
    UpdateProgressBar* progressBar() const { return _bar; }
    QPushButton* installButton() const { return _install; }
    QPushButton* laterButton() const { return _later; }
    QPushButton* closeButton() const { return _close; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applySizes();
    void showProgress(double progress);
    void install();
    void later();

    UpdateDialogArgs _args;
    double _progress = 0;
    QPushButton* _close;
    QLabel* _title;
    QLabel* _tag;
    QScrollArea* _remindBox;
    QLabel* _remind;
    UpdateProgressBar* _bar;
    QLabel* _percent;
    FilledButton* _install;
    QPushButton* _later;
};
