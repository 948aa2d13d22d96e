#pragma once
// The filter of a list column's header cell: the column title (or the
// chosen entry) with a small arrow; a tap opens the entries in a menu under
// the cell, a pick shows the entry with a clear icon in place of the arrow.
// The owner keeps the filter value and lays the field out again with the
// current choice whenever it redraws the header.

#include "common/widget/table/filter_field.h"

class MembersFilterPop : public FilterField {
    Q_OBJECT
public:
    static constexpr design::R kRadius{4};
    static constexpr design::W kPaddingX{6};  // inside the active background
    static constexpr design::H kPaddingY{3};
    static constexpr design::W kMenuWidth{120};
    static constexpr design::H kMenuGap{3};
    static constexpr QRgb kActiveBackground = 0xFFD4DEF7;

    struct Args {
        // Called with the row on a pick (its result is shown) and with -1 on a clear.
        std::function<QString(int)> onSelect;
        int selectIndex = -1;  // negative = none
        QString text;          // shown without a choice or picked text
        int itemCount = 0;
        std::function<QString(int)> itemText;
        double fieldWidth = 0;  // logical pixels: the cell's width
    };

    explicit MembersFilterPop(Args args, QWidget* parent = nullptr);

    // The owner lays the field out again; a negative choice clears the look.
    void setArgs(Args args);
    const Args& args() const { return _args; }

    // The box of the text and icon inside the cell.
    QRect fieldRect() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void placeIcon() override;

private:
    static Choice choiceOf(const Args& args);
    int textWidth() const;

    Args _args;
};
