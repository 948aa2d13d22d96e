/*
 * Gathers the fixed look of the view as constants next to the two labels that show it. Sizes are
 * kept in design units and turned into pixels only when relayout() runs.
 */
#pragma once
// The empty print-request list: an image and "暂无打印请求", centred in the
// space given.

#include "common/design_units.h"
#include "common/app_colors.h"

#include <QWidget>

class QLabel;

class NoDataWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr design::W kImageWidth{144};
    static constexpr design::H kImageHeight{146};
    static constexpr design::H kGap{16};
    static constexpr design::Sp kFontSize{14};
    static constexpr QRgb kTextColor = AppColors::kMainText;
    static inline const QString kImage = QStringLiteral("assets/images/icon_empty_page.png");
    static inline const QString kText = QStringLiteral("暂无打印请求");

    explicit NoDataWidget(QWidget* parent = nullptr);
    QLabel* image() const { return _image; }
    QLabel* label() const { return _label; }

private:
    void relayout();
    // Both labels become children of this widget through its layout, so Qt deletes them with it.
    QLabel* _image;
    QLabel* _label;
};
