#pragma once
// Sizes (design pixels), colours and texts of the textbook print page.

#include <QRgb>
#include <QString>

namespace PrintStyle {
inline constexpr double kTitleFont = 20;          // sp, bold
inline constexpr double kTitleHeight = 60;        // h
inline constexpr double kPaddingX = 20;           // w
inline constexpr double kColumnWidth = 160;       // w, each filter column
inline constexpr double kHeaderHeight = 40;       // h
inline constexpr double kItemWidth = 140;         // w
inline constexpr double kItemHeight = 40;         // h
inline constexpr double kItemGap = 10;            // h, above each item
inline constexpr double kItemRadius = 6;          // r
inline constexpr double kItemFont = 14;           // sp
inline constexpr double kHeaderFont = 14;         // sp
inline constexpr double kRowHeight = 40;          // h, a lesson row
inline constexpr double kLinkArea = 240;          // w
inline constexpr double kLinkFont = 12;           // sp
inline constexpr double kLinkDivider = 16;        // h, the line between two links
inline constexpr double kEditionWidth = 120;      // w, the edition drop-down
inline constexpr QRgb kLine = 0xFFDEDEDE;
inline constexpr QRgb kHeaderGround = 0xFFF4F4F6;
inline constexpr QRgb kChosenText = 0xFF1D60FC;
inline constexpr QRgb kChosenGround = 0x261D60FC;
inline constexpr QRgb kText = 0xFF222222;
inline constexpr QRgb kLinkDividerColor = 0xFFE5E5E5;
inline constexpr QRgb kLinkActive = 0xFF1D60FC;
inline constexpr QRgb kLinkDimmed = 0x261D60FC;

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
