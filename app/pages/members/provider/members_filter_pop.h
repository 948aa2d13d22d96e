#pragma once
// The filter of a list column's header cell: the column title (or the
// chosen entry) with a small arrow; a tap opens the entries in a menu under
// the cell, a pick shows the entry with a clear icon in place of the arrow.
// The owner keeps the filter value and lays the field out again with the
// current choice whenever it redraws the header.

#include "common/app_colors.h"
#include "common/widget/filter_pop_status.h"
#include "common/widget/tap_area.h"
#include "core/state/observable.h"

#include <QPointer>
#include <functional>

class AnchoredPopMenu;
class MembersSelectMenuList;

class MembersFilterPop : public Tappable {
    Q_OBJECT
public:
    static constexpr int kIdle = FilterPopStatus::kIdle;
    static constexpr int kOpenUnchosen = FilterPopStatus::kOpenUnchosen;
    static constexpr int kChosen = FilterPopStatus::kChosen;

    static constexpr double kFontSize = 14;         // sp
    static constexpr double kRadius = 4;            // r
    static constexpr double kPaddingX = 6;          // w, inside the active background
    static constexpr double kPaddingY = 3;          // h
    static constexpr double kMenuWidth = 120;       // w
    static constexpr double kMenuMaxHeight = 319;   // h
    static constexpr double kMenuGap = 3;           // h
    static constexpr double kRowLeft = 10;          // w
    static constexpr QRgb kActiveBackground = 0xFFD4DEF7;
    static constexpr QRgb kActiveText = AppColors::kTheme;
    static constexpr QRgb kIdleText = 0xFF222222;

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
    ~MembersFilterPop() override;

    // The owner lays the field out again; a negative choice clears the look.
    void setArgs(Args args);
    const Args& args() const { return _args; }

    const Observable<int>& status() const { return _status; }
    // The field's copy of the choice.
    int selectIndex() const { return _selectIndex; }
    QString pickedText() const { return _pickedText; }
    QString shownText() const;
    bool isActive() const { return _status() != kIdle; }
    QColor textColor() const;
    // The box of the text and icon inside the cell.
    QRect fieldRect() const;
    // The icon shown after the text (the arrow or the clear icon).
    QWidget* icon() const { return _icon; }

    AnchoredPopMenu* menu() const { return _menu; }
    MembersSelectMenuList* menuList() const;

    // The status rule on each opening and closing of the menu.
    void refreshSelect(bool open);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onFieldTap();
    void pick(int row);
    void clear();
    void setIcon();
    void placeIcon();
    int textWidth() const;
    QFont textFont() const;
    QWidget* buildMenu();
    QSize menuBoxSize() const;

    Args _args;
    int _selectIndex = -1;
    QString _pickedText;
    Observable<int> _status{kIdle};
    AnchoredPopMenu* _menu = nullptr;
    QPointer<QWidget> _icon;
    int _iconStatus = 0;
};
