#pragma once
// The drop-down select field: one line showing the current choice (or the
// owner's placeholder) with an arrow, opening a list menu anchored under
// it. The owner keeps the list: it supplies the rows, the current choice
// and, on a pick, the text the field shows from then on. The owner may lay
// the field out again at any time with new arguments; the field's own state
// (open flag, picked text, menu width) survives that.

#include "common/design_units.h"
#include "common/widget/pop_field.h"

#include <functional>
#include <optional>

class MembersSelectMenuList;

class MembersSelectPop : public PopField {
    Q_OBJECT
public:
    static constexpr design::Sp kItemFontSize{14};  // rows when the owner names none
    static constexpr design::W kBorderlessPaddingX{3};  // text and rows from the left without a border
    static constexpr design::W kBorderlessMenuWidth{118};
    static constexpr design::H kMenuMaxHeight{319};
    static constexpr QRgb kChosenColor = AppColors::kMainText;
    static constexpr QRgb kPlaceholderColor = AppColors::kSecondaryText;

    struct Args {
        std::function<QString(int)> itemText;
        QString text;                        // placeholder or the current choice's name
        int itemCount = 0;
        std::function<QString(int)> onSelect;  // its result becomes the field's text
        int selectIndex = -1;                // negative = none
        std::optional<double> maxWidth;      // logical pixels: field and menu width
        std::optional<bool> isWord;          // true: always show `text`
        std::optional<bool> hasBorder;       // only false counts
        std::optional<int> itemFontSize;     // sp
    };

    explicit MembersSelectPop(Args args, QWidget* parent = nullptr);

    // The owner lays the field out again.
    void setArgs(Args args);
    const Args& args() const { return _args; }

    // Overwrites the picked text; shown at the next redraw, coloured as a pick.
    void setPickedText(const QString& text);
    QString pickedText() const { return _pickedText; }

    // The field's copy of the choice: the owner's, or the row picked since.
    int selectIndex() const { return _selectIndex; }
    QString shownText() const override;
    QColor textColor() const override;
    std::optional<QColor> borderColor() const override;
    // The menu's width in logical pixels; 0 until the field has been laid out
    // when it follows the field.
    double menuWidth() const;

    // The rows of the open menu, or null while closed.
    MembersSelectMenuList* menuList() const;

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    QFont textFont() const override;
    double paddingX() const override;
    QWidget* buildMenu() override;
    QSize menuBoxSize() const override;

private:
    bool hasBorder() const { return _args.hasBorder.value_or(true); }
    void pick(int row);

    Args _args;
    int _selectIndex = -1;
    QString _pickedText;
    // Fixed when the field is made: the owner's width then, or none.
    std::optional<double> _fixedMenuWidth;
    double _measuredWidth = 0;
    bool _measured = false;
};
