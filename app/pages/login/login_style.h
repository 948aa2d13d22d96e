#pragma once
// Sizes, colours and fonts of the login page and the password reset dialog.
// Both draw in plain logical pixels: they are not scaled to the design size.

#include "common/app_colors.h"

#include <QRgb>
#include <QSize>

namespace LoginStyle {

inline constexpr QRgb kTheme = AppColors::kTheme;
inline constexpr QRgb kButtonFill = 0xFF357AFF;
inline constexpr QRgb kError = AppColors::kError;
inline constexpr QRgb kErrorFill = 0xFFFFE7ED;
inline constexpr double kErrorBorderOpacity = 0.6;
inline constexpr QRgb kText = 0xFF000000;
inline constexpr QRgb kLabel = AppColors::kMainText;
inline constexpr QRgb kHint = AppColors::kSecondaryText;
inline constexpr QRgb kInactiveTitle = 0x70333333;
inline constexpr QRgb kFieldBorder = AppColors::kFieldBorder;

// The red box that stands in for the mode row or the dialog title.
struct ErrorBoxLook {
    int height = 40;
    double radius = 5;
    QSize icon{16, 16};
    int iconGap = 8;
    int padding = 12;
    int fontSize = 14;
    int maxLines = 2;
};

// One text field: the fill, its outline and the icons inside it.
struct FieldLook {
    QRgb fill = 0xFFFFFFFF;
    QRgb border = 0xFFFFFFFF;
    QRgb focusBorder = 0xFFFFFFFF;
    double radius = 6;
    int height = 48;
    int fontSize = 14;
    int padding = 12;
    int iconGap = 8;
    QSize leadingIcon{13, 16};
    QSize trailingIcon{13, 16};
};

// The code link at the right end of a code field.
struct CodeLinkLook {
    int width = 80;
    int fontSize = 14;
    QRgb idle = kTheme;
    QRgb counting = kHint;
};

// A close cross near the top right corner.
struct CloseLook {
    QSize icon{24, 24};
    int inset = 24;  // from the top and the right edge
};

// The filled button under a form; a width of 0 takes the form's width.
struct ButtonLook {
    QSize minimum{0, 40};
    double radius = 6;
    int textSize = 16;
    QRgb fill = kButtonFill;
    double dimmedOpacity = 0.3;  // while the form's inputs are not valid
    int spinnerSize = 20;
    double spinnerWidth = 2;
};

// The translucent card the login form sits on.
struct CardLook {
    QSize size{404, 465};
    int inset = 128;  // from the top and the right edge
    int padding = 42;
    double radius = 15;
    QRgb fill = 0x66FFFFFF;    // white at 40 %
    QRgb border = 0x4DFFFFFF;  // white at 30 %
    int shadowBlur = 24;
    QRgb shadow = 0x1A1D3A78;
    int shadowOffsetY = 6;
};

// The two mode titles with the divider between them and the bar under
// the active one.
struct ModeRowLook {
    int height = 40;
    int titleGap = 24;  // between a title and the divider
    QSize divider{1, 18};
    QRgb dividerColor = 0x33333333;
    int activeTitleSize = 20;
    int inactiveTitleSize = 16;
    QSize bar{30, 3};
    int below = 41;
};

// "忘记密码" under the password field.
struct ForgotLook {
    int gap = 10;
    int fontSize = 14;
    int height = 20;
};

namespace page {
inline constexpr CloseLook kClose{};
inline constexpr CardLook kCard{};
inline constexpr ModeRowLook kModeRow{};
inline constexpr int kFieldGap = 18;
inline constexpr ForgotLook kForgot{};
inline constexpr int kPasswordFormTail = 92;
inline constexpr int kCodeFormTail = 122;

inline constexpr int kPhoneMaxLength = 11;
inline constexpr int kCodeMaxLength = 4;
// A field without a limit of its own keeps the line edit's.
inline constexpr int kNoMaxLength = 32767;

inline constexpr ButtonLook kButton{};
inline constexpr FieldLook kField{};
inline constexpr ErrorBoxLook kErrorBox{};
inline constexpr CodeLinkLook kCodeLink{};
}

namespace dialog {
// The panel the login page opens the dialog with, over a dark barrier.
struct PanelLook {
    QSize size{750, 390};
    double radius = 10;
    QRgb barrier = 0x8A000000;
};

// The title line and the rows under it, top to bottom.
struct FormLook {
    int top = 41;
    int titleHeight = 40;
    int titleSize = 14;
    int belowTitle = 14;
    int rowGap = 20;
    int bottom = 40;
    int errorInset = 224;  // from the panel's left and right edges
};

// A labelled row: the room at both sides, the gap after the label.
struct RowLook {
    int left = 121;
    int labelGap = 10;
    int right = 215;
    int labelSize = 14;
};

inline constexpr PanelLook kPanel{};
inline constexpr CloseLook kClose{.inset = 15};
inline constexpr FormLook kForm{};
inline constexpr RowLook kRow{};
inline constexpr ButtonLook kButton{.minimum = {320, 40}};

inline constexpr FieldLook kField{.fill = 0xFFFFFFFF, .border = kFieldBorder, .focusBorder = kTheme, .radius = 4,
                                  .trailingIcon = {20, 20}};
inline constexpr ErrorBoxLook kErrorBox{.maxLines = 1};
inline constexpr CodeLinkLook kCodeLink{.idle = kButtonFill};
}

}
