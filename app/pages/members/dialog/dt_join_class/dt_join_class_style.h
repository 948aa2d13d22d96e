#pragma once
// Sizes, colours and texts of the join-class panel, in design pixels. The
// panel and its foot button take the shared looks.

#include "common/app_colors.h"
#include "common/design_units.h"

#include <QString>

namespace DtJoinClassStyle {
// One class offered: its choice mark and two lines of facts.
struct ClassLineLook {
    design::W paddingX{20};
    design::H paddingY{15};
    design::W markSide{18};
    design::W markGap{12};   // between the mark and the text
    design::W fieldGap{10};  // between the fields of a line
    design::H lineGap{8};    // between the two lines
};
inline constexpr ClassLineLook kClassLine{};

inline constexpr design::Sp kTextSize{14};
inline constexpr design::Sp kFadedSize{12};
inline constexpr QRgb kText = AppColors::kMainText;
inline constexpr QRgb kFaded = AppColors::kSecondaryText;
inline constexpr QRgb kLink = AppColors::kTheme;
inline constexpr QRgb kLineColor = 0xFFDEDEDE;
inline constexpr design::H kCreateGap{30};  // above the create line

inline const QString kTitle = QStringLiteral("加入班级");
inline const QString kSelected = QStringLiteral("assets/images/textbook_selected.png");
inline const QString kUnselected = QStringLiteral("assets/images/textbook_unselected.png");
inline const QString kStudents = QStringLiteral("学员数：");
inline const QString kTeacher = QStringLiteral("讲师：");
inline const QString kCreatedOn = QStringLiteral("创建于 ");
inline const QString kMissing = QStringLiteral("--");
inline const QString kNoWantedClass = QStringLiteral("没有想要加入的班级？");
inline const QString kToCreate = QStringLiteral("去创建");
inline const QString kConfirm = QStringLiteral("确认");
inline const QString kCreateClass = QStringLiteral("创建班级");
}
