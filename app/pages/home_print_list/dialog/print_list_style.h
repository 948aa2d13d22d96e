#pragma once
// Sizes, colours and texts of the print-request list, a side panel
// (PageLooks::kSidePanel) over the right of the home page.

#include "common/app_colors.h"
#include "common/page_looks.h"

#include <QString>

namespace PrintListStyle {

inline constexpr design::W kPaddingX{20};  // both sides of the title, the list and the bottom bar

// The back arrow and the bold title.
struct TitleLook {
    design::H height{60};
    design::W backSide{20};  // by as much height
    design::W backGap{10};   // between the arrow and the title
    design::Sp font{16};
};
inline constexpr TitleLook kTitleBar{};

// A member header and the request rows under it.
struct ListLook {
    design::H headerHeight{48};
    design::H rowHeight{64};
    design::W rowIndent{30};  // a request's tick under its member's name
    design::W checkSide{18};  // by as much height
    design::W checkGap{10};
    design::Sp memberFont{15};  // medium
    design::Sp nameFont{14};
    design::Sp detailFont{12};
    design::H textGap{4};  // between the name and its detail line
    QRgb divider = PageLooks::kLine;
};
inline constexpr ListLook kList{};

// The bottom bar: the select-all toggle, then "删除" and "打印".
struct BottomLook {
    design::H height{80};
    design::W buttonGap{16};
    design::Sp toggleFont{14};
};
inline constexpr BottomLook kBottom{};

struct ButtonLook {
    design::W width{100};
    design::H height{40};
    design::R radius{6};
    design::Sp font{16};  // medium
};
inline constexpr ButtonLook kButton{};
inline constexpr QRgb kDeleteRed = AppColors::kError;

inline const QString kTitle = QStringLiteral("打印请求");
inline const QString kSelectAll = QStringLiteral("全选");
inline const QString kCancelAll = QStringLiteral("取消全选");
inline const QString kDelete = QStringLiteral("删除");
inline const QString kPrint = QStringLiteral("打印");
inline const QString kTicked = QStringLiteral("assets/images/textbook_selected.png");
inline const QString kUnticked = QStringLiteral("assets/images/textbook_unselected.png");
}
