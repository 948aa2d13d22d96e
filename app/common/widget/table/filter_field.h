#pragma once
// What the list filters of the members and arrange-course tables share:
// the owner's entries in a menu under the field, the states of
// FilterPopStatus (a held choice is cleared before another is picked), the
// arrow or clear icon after the text, and the text itself (the owner's
// text, or the entry picked). Each filter draws its own box and places the
// icon in it; the owner lays the field out again with its choice on every
// redraw.

#include "common/app_colors.h"
#include "common/design_units.h"
#include "common/widget/filter_pop_status.h"
#include "common/widget/tap_area.h"
#include "core/state/observable.h"

#include <QPointer>
#include <functional>

class AnchoredPopMenu;
class QPainter;
class MembersSelectMenuList;

class FilterField : public Tappable {
    Q_OBJECT
public:
    static constexpr int kIdle = FilterPopStatus::kIdle;
    static constexpr int kOpenUnchosen = FilterPopStatus::kOpenUnchosen;
    static constexpr int kChosen = FilterPopStatus::kChosen;
    static constexpr design::Sp kFontSize{14};
    static constexpr design::H kMenuMaxHeight{319};
    static constexpr design::W kRowLeft{10};
    static constexpr QRgb kIdleText = AppColors::kMainText;
    static constexpr QRgb kActiveText = AppColors::kTheme;
    static inline const QString kOpenImage = QStringLiteral("assets/images/icon_filter_down_select.png");
    static inline const QString kClosedImage = QStringLiteral("assets/images/icon_filter_down.png");
    static inline const QString kClearImage = QStringLiteral("assets/images/icon_filter_close.png");
    static constexpr double kIconSide = 16;  // w, square
    static constexpr double kIconGap = 3;    // w, free on the icon's left

    // The arrow after the text, with room on its left.
    static QWidget* arrowIcon(bool open, QWidget* parent = nullptr);
    // The clear icon after a choice; a tap calls `clear` and stays on the icon.
    static QWidget* clearIcon(std::function<void()> clear, QWidget* parent = nullptr);

    ~FilterField() override;

    const Observable<int>& status() const { return _status; }
    // The field's copy of the choice.
    int selectIndex() const { return _selectIndex; }
    bool isChosen() const { return _selectIndex >= 0; }
    // The text of the last pick; a clear keeps it.
    QString pickedText() const { return _pickedText; }
    // The pick while one is held, else the owner's text.
    QString shownText() const;
    bool isActive() const { return _status() != kIdle; }
    QColor textColor() const;
    // The icon shown after the text (the arrow or the clear icon).
    QWidget* icon() const { return _icon; }
    AnchoredPopMenu* menu() const { return _menu; }
    // The rows of the open menu, or null while closed.
    MembersSelectMenuList* menuList() const;
    // The status rule on each opening and closing of the menu.
    void refreshSelect(bool open);

protected:
    // The owner's side of a filter, as each filter's arguments give it.
    struct Choice {
        int selectIndex = -1;                  // negative = none
        std::function<QString(int)> onSelect;  // a pick (its result is shown) or -1 for a clear
        QString text;                          // shown without a choice
        int itemCount = 0;
        std::function<QString(int)> itemText;
    };
    // How the menu hangs from the field.
    struct MenuLook {
        design::W width;
        design::H gap;  // handed to the menu, which scales it
        bool opensAboveInLowerHalf = false;
        // A press that closed the open menu is not also a tap that opens it
        // within this time.
        int reopenGuardMs = 0;
    };

    FilterField(MenuLook menu, QWidget* parent);
    // Called once the filter is built, with the owner's first choice.
    void start(Choice choice);
    // The owner lays the field out again; a negative choice clears the look.
    void setChoice(Choice choice);
    // Logical pixels the menu moves right from its place centred on the field.
    void setMenuShift(std::function<int()> shift);
    QFont textFont() const;
    // The shown text in its colour, cut with an ellipsis to fit `box`.
    void paintText(QPainter& painter, const QRect& box) const;
    virtual void placeIcon() = 0;
    // Sizes at the current screen units.
    virtual void applySizes();
    void resizeEvent(QResizeEvent* event) override;

private:
    void onFieldTap();
    void pick(int row);
    void clear();
    void setIcon();
    QWidget* buildMenu();
    QSize menuBoxSize() const;

    MenuLook _look;
    Choice _choice;
    int _selectIndex = -1;
    QString _pickedText;
    Observable<int> _status{kIdle};
    AnchoredPopMenu* _menu = nullptr;
    QPointer<QWidget> _icon;
    int _iconStatus = 0;
};
