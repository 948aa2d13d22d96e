#pragma once
// Sizes, colours and fonts of the login page and the password reset dialog.
// Both draw in plain logical pixels: they are not scaled to the design size.

#include "common/app_colors.h"

#include <QColor>
#include <QMargins>
#include <QSize>

namespace LoginStyle {

inline constexpr QRgb kTheme = AppColors::kTheme;
inline constexpr QRgb kButton = 0xFF357AFF;
inline constexpr double kButtonDimmedOpacity = 0.3;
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

namespace page {
inline constexpr QSize kCloseIcon{24, 24};
inline constexpr int kCloseInset = 24;  // from the top and the right edge

inline constexpr QSize kCard{404, 465};
inline constexpr int kCardInset = 128;  // from the top and the right edge
inline constexpr int kCardPadding = 42;
inline constexpr double kCardRadius = 15;
inline constexpr QRgb kCardFill = 0x66FFFFFF;    // white at 40 %
inline constexpr QRgb kCardBorder = 0x4DFFFFFF;  // white at 30 %
inline constexpr int kCardShadowBlur = 24;
inline constexpr QRgb kCardShadow = 0x1A1D3A78;
inline constexpr int kCardShadowOffsetY = 6;

inline constexpr int kModeRowHeight = 40;
inline constexpr int kModeTitleGap = 24;  // between a title and the divider
inline constexpr QSize kModeDivider{1, 18};
inline constexpr QRgb kModeDividerColor = 0x33333333;
inline constexpr int kActiveTitleSize = 20;
inline constexpr int kInactiveTitleSize = 16;
inline constexpr QSize kModeBar{30, 3};
inline constexpr int kUnderModeRow = 41;

inline constexpr int kFieldGap = 18;
inline constexpr int kForgotGap = 10;
inline constexpr int kForgotSize = 14;
inline constexpr int kForgotHeight = 20;
inline constexpr int kPasswordFormTail = 92;
inline constexpr int kCodeFormTail = 122;

inline constexpr int kPhoneMaxLength = 11;
inline constexpr int kCodeMaxLength = 4;
// A field without a limit of its own keeps the line edit's.
inline constexpr int kNoMaxLength = 32767;

inline constexpr int kButtonHeight = 40;
inline constexpr double kButtonRadius = 6;
inline constexpr int kButtonTextSize = 16;
inline constexpr int kSpinnerSize = 20;
inline constexpr double kSpinnerWidth = 2;

inline const FieldLook kField{};
inline const ErrorBoxLook kErrorBox{};
inline const CodeLinkLook kCodeLink{};
}

namespace dialog {
// The panel size the login page opens the dialog with.
inline constexpr int kWidth = 750;
inline constexpr int kHeight = 390;
inline constexpr double kPanelRadius = 10;
inline constexpr QRgb kBarrier = 0x8A000000;
inline constexpr QSize kCloseIcon{24, 24};
inline constexpr int kCloseInset = 15;

inline constexpr int kTop = 41;
inline constexpr int kTitleHeight = 40;
inline constexpr int kTitleSize = 14;
inline constexpr int kUnderTitle = 14;
inline constexpr int kRowGap = 20;
inline constexpr int kBottom = 40;
inline constexpr int kErrorInset = 224;  // from the panel's left and right edges

inline constexpr int kRowLeft = 121;
inline constexpr int kLabelGap = 10;
inline constexpr int kRowRight = 215;
inline constexpr int kLabelSize = 14;

inline constexpr QSize kButtonMin{320, 40};
inline constexpr double kButtonRadius = 6;
inline constexpr int kButtonTextSize = 16;

inline const FieldLook kField{.fill = 0xFFFFFFFF, .border = kFieldBorder, .focusBorder = kTheme, .radius = 4,
                              .trailingIcon = {20, 20}};
inline const ErrorBoxLook kErrorBox{.maxLines = 1};
inline const CodeLinkLook kCodeLink{.idle = kButton};
}

}
