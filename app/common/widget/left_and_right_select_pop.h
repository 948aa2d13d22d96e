#pragma once
// A select field whose menu holds two lists side by side, for a value made
// of two parts (the hour and the minute of a lesson time). The owner keeps
// both lists and both choices; the picker shows them and reports each pick.
// Every pick closes the menu, and every close is followed by `onClose`.

#include "common/design_units.h"
#include "common/widget/pop_field.h"

#include <functional>
#include <optional>

class MembersSelectMenuList;

class LeftAndRightSelectPop : public PopField {
    Q_OBJECT
public:
    static constexpr design::H kMenuHeight{319};  // however few the rows
    static constexpr design::W kRowLeft{10};
    static constexpr QRgb kDividerColor = 0x10707070;
    static constexpr QRgb kRowColor = 0xFF000000;

    struct Args {
        std::function<QString(int)> leftItemText;
        std::function<QString(int)> rightItemText;
        std::function<QString()> fieldText;
        int leftCount = 0;
        int rightCount = 0;
        double fieldWidth = 0;   // logical pixels: the field's and the menu's width
        std::function<void()> onClose;
        std::function<void(int)> onLeftSelect;
        std::function<void(int)> onRightSelect;
        std::function<std::optional<int>()> leftIndex;
        std::function<std::optional<int>()> rightIndex;
    };

    explicit LeftAndRightSelectPop(Args args, QWidget* parent = nullptr);

    // The owner lays the picker out again; the menu keeps its first width.
    void setArgs(Args args);
    double menuWidth() const { return _menuWidth; }
    QString shownText() const override;

    // The lists of the open menu, or null while closed.
    MembersSelectMenuList* leftList() const;
    MembersSelectMenuList* rightList() const;
    QWidget* divider() const;

protected:
    QWidget* buildMenu() override;
    QSize menuBoxSize() const override;
    void menuClosed() override;

private:
    MembersSelectMenuList* list(const char* name) const;
    void pick(const std::function<void(int)>& onSelect, int row);

    Args _args;
    double _menuWidth;
};
