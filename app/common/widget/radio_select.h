#pragma once
// One choice of a radio group: the mark, a gap and the label, as narrow as
// its content. A tap anywhere on it (the gap too) reports `value`, also when
// it is already the chosen one; the parent sets the group's value.

#include "common/design_units.h"
#include "common/app_colors.h"
#include "common/widget/tap_area.h"

class RadioSelect : public Tappable {
    Q_OBJECT
public:
    static constexpr design::W kMarkSize{16};  // square
    static constexpr design::W kGap{10};
    static constexpr design::Sp kFontSize{14};
    static constexpr QRgb kLabelColor = AppColors::kMainText;
    static inline const QString kSelectedImage = QStringLiteral("assets/images/icon_radio_select.png");
    static inline const QString kUnselectedImage = QStringLiteral("assets/images/icon_radio_unselect.png");

    struct Args {
        int value = 0;
        QString label;
        int groupValue = -1;
        std::function<void(int)> onChanged;
    };
    explicit RadioSelect(Args args, QWidget* parent = nullptr);

    void setGroupValue(int groupValue);
    bool isSelected() const { return _args.value == _args.groupValue; }
    QString markImage() const { return isSelected() ? kSelectedImage : kUnselectedImage; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void relayout();
    Args _args;
};
