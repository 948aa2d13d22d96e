#pragma once
// A filter field of the arrange-course title row: the filter's title or its
// chosen entry in a bordered box of fixed width, a menu of the entries
// under it, and a clear icon once an entry is chosen. The page lays the
// field out again with the controller's index on every redraw.

#include "common/widget/table/filter_field.h"

class ArrangeCourseFilterPop : public FilterField {
    Q_OBJECT
public:
    static constexpr design::W kFieldWidth{89};
    static constexpr design::H kFieldHeight{32};
    static constexpr design::W kMenuWidth{87};
    static constexpr design::H kMenuGap{4};
    static constexpr design::W kPaddingX{10};
    static constexpr design::R kRadius{4};
    static constexpr QRgb kBorder = 0xFFC4C4C4;
    static constexpr QRgb kChosenBorder = AppColors::kTheme;
    static constexpr QRgb kChosenFill = 0x261D60FC;  // the theme blue at 15 %
    static constexpr QRgb kFill = 0xFFFFFFFF;
    // A press that closed the open menu is not also a tap that opens it.
    static constexpr int kReopenGuardMs = 300;

    struct Args {
        int selectIndex = -1;                 // the controller's index; -1 = none
        std::function<QString(int)> onSelect;  // applies (or with -1 clears); the text to show
        QString title;
        int itemCount = 0;
        std::function<QString(int)> itemText;
        design::W anchorWidth = kMenuWidth;   // the width the page allots; places the menu
    };

    explicit ArrangeCourseFilterPop(Args args, QWidget* parent = nullptr);

    void setArgs(Args args);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void placeIcon() override;
    void applySizes() override;

private:
    static Choice choiceOf(const Args& args);
    QRect textRect() const;

    Args _args;
};
