#pragma once
// The empty print-request list: an image and "暂无打印请求", centred in the
// space given.

#include "common/app_colors.h"

#include <QWidget>

class QLabel;

class NoDataWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr double kImageWidth = 144;   // w
    static constexpr double kImageHeight = 146;  // h
    static constexpr double kGap = 16;           // h
    static constexpr double kFontSize = 14;      // sp
    static constexpr QRgb kTextColor = AppColors::kMainText;
    static inline const QString kImage = QStringLiteral("assets/images/icon_empty_page.png");
    static inline const QString kText = QStringLiteral("暂无打印请求");

    explicit NoDataWidget(QWidget* parent = nullptr);
    QLabel* image() const { return _image; }
    QLabel* label() const { return _label; }

private:
    void relayout();
    QLabel* _image;
    QLabel* _label;
};
