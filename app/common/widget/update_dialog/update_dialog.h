#pragma once
// The update dialog: the new version, what is new, the download's progress,
// and "立即安装" / "稍后安装". It follows the progress while it is open. It
// has no back action; it closes only through its close icon and "稍后安装",
// which both report `onLater` and then `onDismiss`.

#include "common/app_colors.h"
#include "common/design_units.h"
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

// Sizes of the update dialog, in design pixels unless said otherwise.
namespace UpdateDialogLooks {
// A label's text size and the room above it.
struct TextLook {
    design::Sp font;
    design::H gap;
};
// The version tag under the title.
struct TagLook {
    design::Sp font{16};
    design::W padX{6};
    design::H padY{2};
    design::R radius{5};
    design::H gap{10};  // under the title
};
// The download bar: its height and corners are plain pixels.
struct BarLook {
    design::H gap{37};
    design::W width{306};
    int height = 6;
    double radius = 4;
};
// "立即安装" and "稍后安装", side by side.
struct ButtonsLook {
    design::H gap{38};
    design::W width{151};
    design::H height{40};
    design::W spacing{14};
    design::Sp font{16};
    double radius = 6;  // r
};

inline constexpr design::W kWidth{804};
inline constexpr design::H kHeight{445};
inline constexpr design::W kCloseInset{25};  // from the right; as much from the top, in h
inline constexpr design::W kCloseSize{24};
inline constexpr design::W kLeft{60};
inline constexpr design::H kTitleTop{47};
inline constexpr design::Sp kTitleFont{30};
inline constexpr TagLook kTag{};
inline constexpr TextLook kRemind{.font = design::Sp{12}, .gap = design::H{20}};
inline constexpr design::H kRemindHeight{108};
inline constexpr BarLook kBar{};
inline constexpr TextLook kPercent{.font = design::Sp{12}, .gap = design::H{10}};
inline constexpr ButtonsLook kButtons{};
}

class UpdateDialog : public QWidget {
    Q_OBJECT
public:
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
