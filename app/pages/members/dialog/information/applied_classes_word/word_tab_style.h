#pragma once
// Sizes (design pixels), colours and texts of the word-learning tab, its
// study-plan list, the stage-test overlay, the training card and the
// training dialog. The dialog's width and corners, its foot button and the
// overlay's rounded scrim are the shared page looks.

#include "common/app_colors.h"
#include "common/page_looks.h"
#include "pages/members/dialog/information/info_looks.h"

#include <QString>

namespace WordTabStyle {
using info_looks::Box;

// The tab.
inline constexpr info_looks::CardColumn kList{.gap{20}};
inline constexpr design::H kDateHeight{30};     // the date line above a card
inline constexpr design::R kCardRadius{6};
inline constexpr QRgb kCardBorder = 0x14000000;
inline constexpr QRgb kDivider = 0x14000000;
inline constexpr design::Sp kTextSize{14};
inline constexpr design::Sp kSmallSize{12};
inline constexpr design::Sp kTitleSize{16};
inline constexpr QRgb kText = AppColors::kMainText;
inline constexpr QRgb kGrey = AppColors::kSecondaryText;
inline constexpr QRgb kBlue = AppColors::kTheme;
inline constexpr QRgb kRed = AppColors::kError;
inline constexpr QRgb kGreen = AppColors::kSuccess;
inline constexpr QRgb kVeil = 0xB3FFFFFF;       // white at 70 %, over a refunded card and a locked chip
inline constexpr QRgb kSelectedGround = 0xFFEDF3FF;  // a chosen plan package or question type

// The header of a card.
inline constexpr design::H kHeaderHeight{56};
inline constexpr design::W kHeaderPaddingX{20};
inline constexpr QRgb kHeaderGround = 0xFFF7F8FA;
inline constexpr design::W kHeaderGap{12};      // between its parts
inline constexpr design::W kTipsIcon{16};
inline constexpr Box kProgress{.width{200}, .height{8}};
inline constexpr QRgb kProgressTrack = 0xFFE9ECF2;
inline constexpr QRgb kProgressFill = 0xFF4FDF5D;

// The body of a card.
inline constexpr design::H kBodyHeight{623};
inline constexpr int kWordPanelParts = 2;       // of 3, the training card the third
inline constexpr int kPackageColumnParts = 1;   // of 4, the plan area the other 3
// A column of rows: their height, the gap between them, their inner margins.
struct RowLook {
    design::H height;
    design::H gap;
    design::W paddingX;
};
inline constexpr RowLook kPackageRow{.height{64}, .gap{10}, .paddingX{12}};
inline constexpr design::W kEditIcon{20};
inline constexpr design::H kAddPlanHeight{48};
inline constexpr design::W kAddIcon{16};
inline constexpr design::H kInnerTabHeight{48};
inline constexpr design::W kInnerTabGap{32};
inline constexpr Box kInnerTabLine{.width{20}, .height{3}};  // the short underline
inline constexpr QRgb kInnerTabIdle = 0xFF555555;

// Rows of study plans and exercise sets.
inline constexpr RowLook kPlanRow{.height{44}, .gap{10}, .paddingX{16}};
inline constexpr design::W kRowPartGap{20};
inline constexpr design::W kStatusLinkGap{48};
inline constexpr design::W kStatusIcon{16};
inline constexpr QRgb kHoverGround = 0xFFF2F3F5;
inline constexpr design::H kActionHeight{72};   // the area of the action button
inline constexpr Box kActionButton{.width{140}, .height{40}};
inline constexpr design::H kHintSpace{30};      // above and below the hint
inline constexpr design::W kHintLine{60};
inline constexpr Box kEmptyPicture{.width{144}, .height{146}};

// The training card.
inline constexpr design::W kTrainPaddingX{16};
inline constexpr design::H kTrainRowGap{10};
inline constexpr design::W kTrainNoGap{15};     // after "no" and "date"
inline constexpr design::W kTrainPartGap{20};   // around "stage"
inline constexpr design::W kAnswerBlank{73};    // where "答案" would stand
inline constexpr design::H kSeparatorHeight{12};

// The stage-test overlay, inset in the window.
struct Inset {
    design::W left;
    design::H top;
    design::W right;
    design::H bottom;
};
inline constexpr Inset kTestInset{.left{90}, .top{60}, .right{10}, .bottom{10}};
inline constexpr QRgb kTestScrim = 0x60000000;
inline constexpr Box kTestCard{.width{408}, .height{450}};
inline constexpr design::R kTestCardRadius{10};
inline constexpr design::Sp kTestTitleSize{18};
inline constexpr design::H kTestTitleTop{24};
inline constexpr design::W kTestClose{20};
inline constexpr design::W kQrFrame{236};       // a square
inline constexpr QRgb kQrBorder = 0x1A000000;
inline constexpr Box kSaveButton{.width{100}, .height{30}};
inline constexpr design::W kCompletePicture{120};
inline constexpr design::W kArrowIcon{14};
inline constexpr design::H kTestStackGap{16};   // between the card's parts
inline constexpr design::W kLinkIconGap{4};

// The training dialog.
inline constexpr design::W kDialogPaddingX{20};
inline constexpr design::H kFormLineHeight{50};
inline constexpr design::H kLevelRowHeight{50};
inline constexpr design::W kFormIndent{70};     // under the labels
inline constexpr design::W kRadioIcon{16};
inline constexpr design::W kGradeDropWidth{250};  // at most
inline constexpr design::W kCustomDropWidth{113}; // at most
inline constexpr Box kChip{.width{120}, .height{36}};
inline constexpr design::W kChipGap{10};        // beside a chip and inside it
inline constexpr design::H kChipRowGap{10};     // between rows of chips and below them
inline constexpr design::R kChipRadius{4};
inline constexpr QRgb kChipBorder = 0xFFDDE1EA;
inline constexpr design::W kCheckIcon{16};
inline constexpr design::W kStepperIcon{20};
inline constexpr Box kCopiesBox{.width{64}, .height{30}};

inline const QString kWordTitle = QStringLiteral("Brellin单词");
inline const QString kNotScheduled = QStringLiteral("未排课");
inline const QString kLearnt = QStringLiteral("已记忆单词");
inline const QString kSchedule = QStringLiteral("排课");
inline const QString kAddPlan = QStringLiteral("添加计划");
inline const QString kPlansTab = QStringLiteral("Brellin学案");
inline const QString kExercisesTab = QStringLiteral("强化练习");
inline const QString kTrainTitle = QStringLiteral("专项训练");
inline const QString kRefunded = QStringLiteral("退费");
inline const QString kNoInfo = QStringLiteral("暂无信息");
}
