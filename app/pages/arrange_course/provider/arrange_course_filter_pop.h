#pragma once
// A filter field of the arrange-course title row: the filter's title or its
// chosen entry in a bordered box of fixed width, a menu of the entries
// under it, and a clear icon once an entry is chosen. The states follow the
// header filters' rule (FilterPopStatus): a held choice is cleared before
// another is picked. The page lays the field out again with the
// controller's index on every redraw.

#include "common/app_colors.h"
#include "common/widget/filter_pop_status.h"
#include "common/widget/tap_area.h"
#include "core/state/observable.h"

#include <QPointer>
#include <functional>

class AnchoredPopMenu;
class MembersSelectMenuList;

class ArrangeCourseFilterPop : public Tappable {
    Q_OBJECT
public:
    static constexpr double kFieldWidth = 89;       // w
    static constexpr double kFieldHeight = 32;      // h
    static constexpr double kMenuWidth = 87;        // w
    static constexpr double kMenuMaxHeight = 319;   // h
    static constexpr double kMenuGap = 4;           // h
    static constexpr double kPaddingX = 10;         // w
    static constexpr double kRowLeft = 10;          // w
    static constexpr double kFontSize = 14;         // sp
    static constexpr double kRadius = 4;            // r
    static constexpr QRgb kIdleText = 0xFF222222;
    static constexpr QRgb kActiveText = AppColors::kTheme;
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
        double anchorWidth = 87;              // w, the width the page allots; places the menu
    };

    explicit ArrangeCourseFilterPop(Args args, QWidget* parent = nullptr);
    ~ArrangeCourseFilterPop() override;

    void setArgs(Args args);
    const Observable<int>& status() const { return _status; }
    int selectIndex() const { return _selectIndex; }
    QString shownText() const;
    QColor textColor() const;
    bool isChosen() const { return _selectIndex >= 0; }
    QWidget* icon() const { return _icon; }
    AnchoredPopMenu* menu() const { return _menu; }
    MembersSelectMenuList* menuList() const;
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
    QFont textFont() const;
    QRect textRect() const;
    QWidget* buildMenu();

    Args _args;
    int _selectIndex = -1;
    QString _shownText;
    Observable<int> _status{FilterPopStatus::kIdle};
    AnchoredPopMenu* _menu = nullptr;
    QPointer<QWidget> _icon;
    int _iconStatus = 0;
};
