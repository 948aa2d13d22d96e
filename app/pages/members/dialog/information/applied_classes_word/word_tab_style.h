#pragma once
// Sizes, colours and texts of the word-learning tab, its study-plan list,
// the stage-test overlay, the training card and the training dialog, in
// design pixels (w for widths, h for heights, sp for fonts, r for radii).

#include "common/app_colors.h"

#include <QString>

namespace WordTabStyle {
// The tab.
inline constexpr double kMarginX = 20;          // w
inline constexpr double kMarginY = 16;          // h
inline constexpr double kCardGap = 20;          // h, below each card
inline constexpr double kDateHeight = 30;       // h, the date line above a card
inline constexpr double kCardRadius = 6;        // r
inline constexpr QRgb kCardBorder = 0x14000000;
inline constexpr QRgb kDivider = 0x14000000;
inline constexpr double kTextSize = 14;         // sp
inline constexpr double kSmallSize = 12;        // sp
inline constexpr double kTitleSize = 16;        // sp
inline constexpr QRgb kText = AppColors::kMainText;
inline constexpr QRgb kGrey = AppColors::kSecondaryText;
inline constexpr QRgb kBlue = AppColors::kTheme;
inline constexpr QRgb kRed = AppColors::kError;
inline constexpr QRgb kGreen = AppColors::kSuccess;
inline constexpr QRgb kRefundVeil = 0xB3FFFFFF;  // white at 70 %

// The header of a card.
inline constexpr double kHeaderHeight = 56;     // h
inline constexpr QRgb kHeaderGround = 0xFFF7F8FA;
inline constexpr double kHeaderGap = 12;        // w, between its parts
inline constexpr double kTipsIcon = 16;         // w
inline constexpr double kProgressLength = 200;  // w
inline constexpr double kProgressHeight = 8;    // h
inline constexpr QRgb kProgressTrack = 0xFFE9ECF2;
inline constexpr QRgb kProgressFill = 0xFF4FDF5D;
inline constexpr double kBadgePaddingX = 6;     // w
inline constexpr double kBadgeRadius = 2;       // r
inline constexpr QRgb kBadgeText = 0xFFFF6900;
inline constexpr QRgb kBadgeGround = 0x15FF6900;

// The body of a card.
inline constexpr double kBodyHeight = 623;      // h
inline constexpr int kWordPanelParts = 2;       // of 3, the training card the third
inline constexpr int kPackageColumnParts = 1;   // of 4, the plan area the other 3
inline constexpr double kPackageRowGap = 10;    // h
inline constexpr double kPackageRowHeight = 64; // h
inline constexpr double kPackagePaddingX = 12;  // w
inline constexpr double kEditIcon = 20;         // w
inline constexpr QRgb kSelectedGround = 0xFFEDF3FF;
inline constexpr double kAddPlanHeight = 48;    // h
inline constexpr double kAddIcon = 16;          // w
inline constexpr double kInnerTabHeight = 48;   // h
inline constexpr double kInnerTabGap = 32;      // w
inline constexpr double kInnerTabLine = 20;     // w, the short underline
inline constexpr double kInnerTabLineHeight = 3;  // h
inline constexpr QRgb kInnerTabIdle = 0xFF555555;

// Rows of study plans and exercise sets.
inline constexpr double kRowHeight = 44;        // h
inline constexpr double kRowGap = 10;           // h
inline constexpr double kRowPaddingX = 16;      // w
inline constexpr double kRowPartGap = 20;       // w
inline constexpr double kStatusLinkGap = 48;    // w
inline constexpr double kStatusIcon = 16;       // w
inline constexpr QRgb kHoverGround = 0xFFF2F3F5;
inline constexpr double kActionHeight = 72;     // h, the area of the action button
inline constexpr double kActionWidth = 140;     // w
inline constexpr double kActionButtonHeight = 40;  // h
inline constexpr double kHintSpace = 30;        // h, above and below the hint
inline constexpr double kHintLine = 60;         // w
inline constexpr double kEmptyPicture = 144;    // w
inline constexpr double kEmptyPictureHeight = 146;  // h

// The training card.
inline constexpr double kTrainPaddingX = 16;    // w
inline constexpr double kTrainRowGap = 10;      // h
inline constexpr double kTrainNoGap = 15;       // w, after "no" and "date"
inline constexpr double kTrainPartGap = 20;     // w, around "stage"
inline constexpr double kAnswerBlank = 73;      // w, where "答案" would stand
inline constexpr double kSeparatorHeight = 12;  // h

// The stage-test overlay, inset in the window.
inline constexpr double kTestInsetLeft = 90;    // w
inline constexpr double kTestInsetTop = 60;     // h
inline constexpr double kTestInsetRight = 10;   // w
inline constexpr double kTestInsetBottom = 10;  // h
inline constexpr QRgb kTestScrim = 0x60000000;
inline constexpr double kTestScrimRadius = 15;  // r
inline constexpr double kTestCardWidth = 408;   // w
inline constexpr double kTestCardHeight = 450;  // h
inline constexpr double kTestCardRadius = 10;   // r
inline constexpr double kTestTitleSize = 18;    // sp
inline constexpr double kTestTitleTop = 24;     // h
inline constexpr double kTestClose = 20;        // w
inline constexpr double kQrFrame = 236;         // w
inline constexpr QRgb kQrBorder = 0x1A000000;
inline constexpr double kSaveWidth = 100;       // w
inline constexpr double kSaveHeight = 30;       // h
inline constexpr double kCompletePicture = 120; // w
inline constexpr double kArrowIcon = 14;        // w
inline constexpr double kTestStackGap = 16;     // h, between the card's parts
inline constexpr double kLinkIconGap = 4;       // w

// The training dialog.
inline constexpr double kDialogWidth = 410;     // w
inline constexpr double kDialogRadius = 15;     // r
inline constexpr double kDialogBarHeight = 60;  // h
inline constexpr double kDialogPaddingX = 20;   // w
inline constexpr double kBackIcon = 20;         // w
inline constexpr double kFormLineHeight = 50;   // h
inline constexpr double kLevelRowHeight = 50;   // h
inline constexpr double kFormIndent = 70;       // w, under the labels
inline constexpr double kRadioIcon = 16;        // w
inline constexpr double kGradeDropWidth = 250;  // w, at most
inline constexpr double kCustomDropWidth = 113; // w, at most
inline constexpr double kDropHeight = 34;       // h
inline constexpr double kChipWidth = 120;       // w
inline constexpr double kChipHeight = 36;       // h
inline constexpr double kChipGap = 10;          // w and h
inline constexpr double kChipRadius = 4;        // r
inline constexpr QRgb kChipBorder = 0xFFDDE1EA;
inline constexpr QRgb kChipSelectedGround = 0xFFEDF3FF;
inline constexpr QRgb kChipVeil = 0xB3FFFFFF;   // white at 70 %
inline constexpr double kCheckIcon = 16;        // w
inline constexpr double kStepperIcon = 20;      // w
inline constexpr double kCopiesBoxWidth = 64;   // w
inline constexpr double kCopiesBoxHeight = 30;  // h
inline constexpr double kSubmitWidth = 130;     // w
inline constexpr double kSubmitHeight = 40;     // h
inline constexpr double kSubmitAreaHeight = 80; // h

inline const QString kWordTitle = QStringLiteral("Brellin单词");
inline const QString kNotScheduled = QStringLiteral("未排课");
inline const QString kTrial = QStringLiteral("体验");
inline const QString kLearnt = QStringLiteral("已记忆单词");
inline const QString kSchedule = QStringLiteral("排课");
inline const QString kAddPlan = QStringLiteral("添加计划");
inline const QString kPlansTab = QStringLiteral("Brellin学案");
inline const QString kExercisesTab = QStringLiteral("强化练习");
inline const QString kTrainTitle = QStringLiteral("专项训练");
inline const QString kRefunded = QStringLiteral("退费");
inline const QString kNoInfo = QStringLiteral("暂无信息");
}
