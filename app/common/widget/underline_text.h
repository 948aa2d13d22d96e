#pragma once
// A link-like label: the text on one line with a thin bar under it. The
// bar is as wide as the whole text measured on one line, also when the
// label itself is cut with an ellipsis. It does not react to taps; callers
// make it clickable.

#include "common/design_units.h"
#include "common/app_colors.h"

#include <QColor>
#include <QWidget>

class UnderlineText : public QWidget {
    Q_OBJECT
public:
    static constexpr design::Sp kFontSize{14};
    static constexpr design::H kGap{0.5};
    static constexpr design::H kBarHeight{1};
    static constexpr QRgb kDefaultColor = AppColors::kTheme;

    struct Args {
        QString text;
        QColor lineColor = QColor::fromRgba(kDefaultColor);
        QColor textColor = QColor::fromRgba(kDefaultColor);
        bool isCenter = false;
    };
    explicit UnderlineText(Args args, QWidget* parent = nullptr);
    void setArgs(Args args);

    QString text() const { return _args.text; }
    QString shownText() const;
    double barWidth() const;
    // Top of the label inside the widget: centred or at the top.
    double columnTop() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont font() const;
    double columnHeight() const;
    Args _args;
};
