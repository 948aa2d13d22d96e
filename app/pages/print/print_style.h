#pragma once
// Sizes, colours and texts of the textbook print page; the title size is
// the shared page looks'.

#include "common/app_colors.h"
#include "common/design_units.h"
#include "common/page_looks.h"

#include <QRgb>
#include <QString>

namespace PrintStyle {
inline constexpr design::H kTitleHeight{60};
inline constexpr design::W kPaddingX{20};
inline constexpr design::H kHeaderHeight{40};
inline constexpr design::Sp kHeaderFont{14};
inline constexpr design::W kEditionWidth{120};

// A filter column and its entries.
struct FilterLook {
    design::W columnWidth{160};
    design::W itemWidth{140};
    design::H itemHeight{40};
    design::H itemGap{10};  // above each item
    design::R itemRadius{6};
    design::Sp itemFont{14};
};
inline constexpr FilterLook kFilter{};

// A lesson row and its print links.
struct LessonLook {
    design::H rowHeight{40};
    design::W linkArea{240};
    design::Sp linkFont{12};
    design::H linkDivider{16};  // the line between two links
};
inline constexpr LessonLook kLesson{};

inline constexpr QRgb kLine = 0xFFDEDEDE;
inline constexpr QRgb kHeaderGround = 0xFFF4F4F6;
inline constexpr QRgb kText = AppColors::kMainText;
inline constexpr QRgb kChosenText = AppColors::kTheme;
inline constexpr QRgb kChosenGround = AppColors::withAlpha(AppColors::kTheme, 0x26);
inline constexpr QRgb kLinkDividerColor = 0xFFE5E5E5;
inline constexpr QRgb kLinkActive = AppColors::kTheme;
inline constexpr QRgb kLinkDimmed = AppColors::withAlpha(AppColors::kTheme, 0x26);

inline const QString kTitle = QStringLiteral("教材");
inline const QString kTerm = QStringLiteral("学期");
inline const QString kGrade = QStringLiteral("年级");
inline const QString kType = QStringLiteral("班型");
inline const QString kPrint = QStringLiteral("打印");
inline const QString kWholeBook = QStringLiteral("整本教材");
inline const QString kPlaceholder = QStringLiteral("请选择");
inline const QString kMaterial = QStringLiteral("资料");
inline const QString kExercise = QStringLiteral("强化练习");
inline const QString kQuiz = QStringLiteral("课后小测");
inline const QString kAll = QStringLiteral("全部");
}
