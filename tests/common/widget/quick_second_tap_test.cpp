// A quick second tap is a tap: every tappable kind, tapped twice within the
// double-click interval through the window system (the second press then
// arrives as a double click), counts two taps. No kind here gives a double
// click a meaning of its own.

#include "common/widget/asset_image.h"
#include "common/widget/border_line_button.h"
#include "common/widget/button_submit.h"
#include "common/widget/calendar_month_view.h"
#include "common/widget/columns_row.h"
#include "common/widget/custom_checkbox.h"
#include "common/widget/custom_print_popup/copies_box.h"
#include "common/widget/custom_print_popup/custom_print_popup_state.h"
#include "common/widget/filled_button.h"
#include "common/widget/members_select_menu_list.h"
#include "common/widget/pagination.h"
#include "common/widget/pagination_button.h"
#include "common/widget/radio_select.h"
#include "common/widget/tap_area.h"
#include "common/widget/table/filter_field.h"
#include "pages/login/login_mode_row.h"
#include "pages/members/dialog/member_info_tab_bar.h"
#include "pages/members/dialog/schedule_classes_word/word_plan_chip.h"
#include "support/quick_taps.h"
#include "window_fixture.h"

#include <QLineEdit>
#include <QStyleHints>
#include <array>
#include <functional>
#include <memory>

namespace {

// One kind on the window: what to tap (a point in `target`), and how many
// taps it has counted so far.
struct Placed {
    // Used only up to the tap: its place in the window is worked out beforehand, and the taps go
    // to that point.
    QWidget* target = nullptr;
    QPoint at;
    // A function, not a number, because it is read before and after the taps. Most kinds return a
    // shared counter, which the lambda keeps alive after place() has returned; the calendar arrow
    // and the copies arrow read the count from what the widget shows, so theirs may be called only
    // while the widget lives.
    std::function<int()> taps;
    // What else the kind needs kept alive while it is shown.
    std::shared_ptr<QObject> keep;
};

struct Kind {
    const char* name;
    // Builds the widget as a child of the given parent, so deleting that parent clears the kind
    // away.
    std::function<Placed(QWidget* window)> place;
};

// A counter the kind's tap handler raises.
std::shared_ptr<int> counter() { return std::make_shared<int>(0); }

// Shown at `box` in the window.
template <typename W>
W* at(W* widget, QRect box) {
    widget->setGeometry(box);
    widget->show();
    // Returned with its own type, so that building, placing and using a widget fit in one
    // expression.
    return widget;
}

// At namespace scope, so the shares outlive the rows built with them.
const std::array<int, 3> kRowShares{1, 2, 1};

// Nothing is built here: each entry holds a function that the test calls when its turn comes, so
// only one kind is on the window at a time. A new tappable widget is covered by adding an entry
// that starts at zero taps and names a point inside its target.
QList<Kind> kinds() {
    return {
        {"image button (a stepper's plus, a close icon)",
         [](QWidget* w) {
             auto n = counter();
             auto* image = new AssetImage(QStringLiteral("assets/images/icon_plus.png"), 40, 0, w);
             image->setOnTap([n] { ++*n; });
             at(image, QRect(QPoint(100, 100), image->sizeHint()));
             // The tap goes to the middle of the drawn image, which need not be the middle of the
             // whole widget.
             return Placed{image, image->imageRect().center(), [n] { return *n; }};
         }},
        {"clear icon of a list filter",
         [](QWidget* w) {
             auto n = counter();
             QWidget* icon = FilterField::clearIcon([n] { ++*n; }, w);
             at(icon, QRect(QPoint(100, 100), icon->sizeHint()));
             // clearIcon hands back a plain QWidget, and the cast is unchecked: it holds only as
             // long as the icon is an AssetImage.
             return Placed{icon, static_cast<AssetImage*>(icon)->imageRect().center(), [n] { return *n; }};
         }},
        {"calendar arrow",
         [](QWidget* w) {
             // The last day lies in December, so two steps on from March stay within the range.
             auto* calendar = at(new CalendarMonthView({.today = QDate(2025, 3, 10),
                                                        .lastDay = QDate(2025, 12, 31),
                                                        .openMonth = QDate(2025, 3, 10)},
                                                       w),
                                 QRect(100, 100, 400, 400));
             QWidget* next = calendar->nextButton();
             // The count is read from the title: March is 0, April 1 and May 2. Another title
             // gives -1, which fails the comparison instead of passing for a count.
             return Placed{next, next->rect().center(), [calendar] {
                               return calendar->title() == QStringLiteral("2025年3月")   ? 0
                                      : calendar->title() == QStringLiteral("2025年4月") ? 1
                                      : calendar->title() == QStringLiteral("2025年5月") ? 2
                                                                                          : -1;
                           }};
         }},
        {"calendar day",
         [](QWidget* w) {
             auto n = counter();
             auto* calendar = at(new CalendarMonthView({.today = QDate(2025, 3, 10),
                                                        .lastDay = QDate(2025, 12, 31),
                                                        .openMonth = QDate(2025, 3, 10),
                                                        .onPick = [n](QDate) { ++*n; }},
                                                       w),
                                 QRect(100, 100, 400, 400));
             // dayRect is in the calendar's own coordinates, so the calendar is the target and not
             // a widget for the day.
             return Placed{calendar, calendar->dayRect(QDate(2025, 3, 20)).center(), [n] { return *n; }};
         }},
        {"pagination arrow",
         [](QWidget* w) {
             auto n = counter();
             // Built with empty arguments first, because the handler set next captures the bar and
             // needs it to exist.
             auto* bar = at(new Pagination({}, w), QRect(100, 100, 600, 40));
             // The owner's part: it keeps the page and sets the bar again.
             bar->setArgs({.currentPage = 1, .totalPage = 9, .total = 90, .onPageChanged = [n, bar](int page) {
                               ++*n;
                               // Copying the current arguments keeps the page count and this same
                               // handler, so only the page changes. Starting on page 1, two taps
                               // lead to page 2 and then page 3.
                               Pagination::Args next = bar->args();
                               next.currentPage = page;
                               bar->setArgs(next);
                           }});
             // Events are processed before the arrow is fetched, so that its rect is read after
             // the bar has been laid out.
             QCoreApplication::processEvents();
             QWidget* arrow = bar->nextButton();
             return Placed{arrow, arrow->rect().center(), [n] { return *n; }};
         }},
        {"pagination page",
         [](QWidget* w) {
             // Unlike with the arrow, the owner does not answer here, so the bar stays on page 1
             // and both taps meet the same button.
             auto n = counter();
             auto* bar = at(new Pagination({.currentPage = 1, .totalPage = 9, .total = 90,
                                            .onPageChanged = [n](int) { ++*n; }},
                                           w),
                            QRect(100, 100, 600, 40));
             QCoreApplication::processEvents();
             // On page 1 the buttons are 1 to 5, so index 2 is page 3.
             QWidget* page = bar->pageButtons().at(2);
             return Placed{page, page->rect().center(), [n] { return *n; }};
         }},
        {"print dialog's copies arrow",
         [](QWidget* w) {
             auto state = std::make_shared<CustomPrintPopupState>(PrintPopupInput{}, PrintPopupOptions{}, w);
             // The box gets a bare pointer, so the state has to outlive it; that is why the state
             // is returned with the kind as the object to keep.
             auto* box = new CopiesBox(state.get(), w);
             at(box, QRect(QPoint(100, 100), box->size()));
             QCoreApplication::processEvents();
             QWidget* up = box->upArrow();
             // The field starts at 1 copy, so the number shown less 1 is the number of taps: 3
             // after two of them.
             return Placed{up, up->rect().center(), [box] { return box->field()->text().toInt() - 1; }, state};
         }},
        {"menu row",
         [](QWidget* w) {
             auto n = counter();
             auto* list = at(new MembersSelectMenuList({.itemCount = 3,
                                                        .itemText = [](int i) { return QString::number(i); },
                                                        .fontSize = 14,
                                                        .onPick = [n](int) { ++*n; }},
                                                       w),
                             QRect(100, 100, 200, 150));
             // The list scrolls, so the mouse events arrive at its viewport, and the row's rect is
             // used in the viewport's coordinates. Index 1 is the second of the three rows.
             return Placed{list->viewport(), list->rowRect(1).center(), [n] { return *n; }};
         }},
        {"table row",
         [](QWidget* w) {
             auto n = counter();
             auto* row = at(new ColumnsRow(kRowShares, w), QRect(100, 100, 600, 50));
             // The handler is a plain member of the row, so it is set after building.
             row->onTap = [n] { ++*n; };
             return Placed{row, row->rect().center(), [n] { return *n; }};
         }},
        {"chip",
         [](QWidget* w) {
             auto n = counter();
             auto* chip = new WordPlanChip(design::W{120}, w);
             chip->setLook(QStringLiteral("周一"), false);
             // The handler also flips the chip, as an owner would. After two taps it is off again,
             // just as after none, so the count has to come from the counter and not from the
             // look.
             chip->onTap = [n, chip] {
                 ++*n;
                 chip->setLook(chip->text(), !chip->isOn());
             };
             at(chip, QRect(QPoint(100, 100), chip->sizeHint()));
             return Placed{chip, chip->rect().center(), [n] { return *n; }};
         }},
        {"tap area",
         [](QWidget* w) {
             auto n = counter();
             auto* area = at(new TapArea(w), QRect(100, 100, 80, 40));
             area->onTap = [n] { ++*n; };
             return Placed{area, area->rect().center(), [n] { return *n; }};
         }},
        {"tab title",
         [](QWidget* w) {
             auto n = counter();
             auto* bar = at(new MemberInfoTabBar({QStringLiteral("基本信息"), QStringLiteral("报名课程")}, 0, w),
                            QRect(100, 100, 600, 60));
             bar->onTap = [n](int) { ++*n; };
             QCoreApplication::processEvents();
             // The titles belong to the bar's content widget, so that is the target. The second
             // title is tapped while the first is selected, and the handler only counts.
             return Placed{bar->content(), bar->titleRect(1).center(), [n] { return *n; }};
         }},
        {"login mode title",
         [](QWidget* w) {
             auto n = counter();
             auto* title = new ModeTitle(QStringLiteral("验证码登录"), w);
             // A signal here, not a handler passed in; the connection ends when the title is
             // destroyed.
             QObject::connect(title, &ModeTitle::tapped, [n] { ++*n; });
             at(title, QRect(QPoint(100, 100), title->sizeHint()));
             return Placed{title, title->rect().center(), [n] { return *n; }};
         }},
        {"check box",
         [](QWidget* w) {
             auto n = counter();
             // The handler takes no value, so it counts the taps whatever state the box is in.
             auto* box = new CustomCheckbox(false, [n] { ++*n; }, w);
             at(box, QRect(QPoint(100, 100), box->sizeHint()));
             return Placed{box, box->rect().center(), [n] { return *n; }};
         }},
        {"radio choice",
         [](QWidget* w) {
             auto n = counter();
             // Tapping the choice a second time must report again, even though it names the same
             // value.
             auto* radio = new RadioSelect({.value = 1, .label = QStringLiteral("男"), .onChanged = [n](int) { ++*n; }},
                                           w);
             at(radio, QRect(QPoint(100, 100), radio->sizeHint()));
             return Placed{radio, radio->rect().center(), [n] { return *n; }};
         }},
        {"submit button",
         [](QWidget* w) {
             auto n = counter();
             // Both taps have to reach the handler: a pause built into the button against quick
             // repeats would make this count 1 and fail.
             auto* button = new ButtonSubmit({.width = 130, .height = 40, .onTap = [n] { ++*n; }}, w);
             at(button, QRect(QPoint(100, 100), button->sizeHint()));
             return Placed{button, button->rect().center(), [n] { return *n; }};
         }},
        {"bordered button",
         [](QWidget* w) {
             auto n = counter();
             auto* button = new BorderLineButton(130, 40, [n] { ++*n; }, w);
             at(button, QRect(QPoint(100, 100), button->sizeHint()));
             return Placed{button, button->rect().center(), [n] { return *n; }};
         }},
        {"filled button",
         [](QWidget* w) {
             auto n = counter();
             auto* button = at(new FilledButton(QStringLiteral("确认"), {}, w), QRect(100, 100, 130, 40));
             // Counts QPushButton's own clicked signal, which is emitted on release, so the second
             // press has to put the button down again although it arrives as a double click.
             QObject::connect(button, &QPushButton::clicked, [n] { ++*n; });
             return Placed{button, button->rect().center(), [n] { return *n; }};
         }},
    };
}

class QuickSecondTapTest : public WindowTest {};

// Qt delivers the second press of a quick pair as a double click in place of a press. QWidget's
// default double-click handler calls mousePressEvent, so a tap gets lost where a widget overrides
// that handler without treating it as a press, or filters events by type.
TEST_F(QuickSecondTapTest, EveryTappableKindCountsBothTapsOfAQuickPair) {
    // If the pair were further apart than the interval, the second press would be an ordinary one
    // and the test would prove nothing.
    ASSERT_GT(QGuiApplication::styleHints()->mouseDoubleClickInterval(), quick_taps::kApartMs);
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        // A fresh holder as large as the window is the parent for each kind, so the kind's
        // coordinates match the window's.
        auto* holder = child(window->rect());
        Placed placed = kind.place(holder);
        ASSERT_NE(placed.target, nullptr);
        // Layout and showing must be finished before visibility and positions are checked.
        settle();
        ASSERT_TRUE(placed.target->isVisible());
        ASSERT_TRUE(placed.target->rect().contains(placed.at)) << placed.at.x() << "," << placed.at.y();
        const QPoint windowPoint = placed.target->mapTo(window.get(), placed.at);
        // Finds the topmost widget at the point, as a real press would. It may be a child of the
        // target, but something else lying over the kind would take the taps and make the count
        // meaningless.
        QWidget* hit = window->childAt(windowPoint);
        ASSERT_TRUE(hit == placed.target || placed.target->isAncestorOf(hit)) << "the point hits the kind";
        // Guards the kinds that read their count from the widget, where a different starting value
        // would shift the result.
        ASSERT_EQ(placed.taps(), 0);

        // Has to exist before the taps, since it counts the double clicks that arrive while it is
        // there.
        const quick_taps::DoubleClicks doubles;
        // Sent to the native window handle and not to the widget, so that Qt itself picks the
        // receiver and turns the second press into a double click.
        quick_taps::pair(window->windowHandle(), windowPoint);
        settle();
        ASSERT_EQ(doubles.count(), 1) << "the second press came as a double click";
        // An expectation, not an assertion: a kind that loses a tap is reported under its name and
        // the loop goes on with the next. The assertions above end the whole test.
        EXPECT_EQ(placed.taps(), 2);

        // The order matters: the widget goes first, then the object it still points to. The count
        // must not be read after this, since some kinds take it from the deleted widget.
        delete holder;
        placed.keep.reset();
        settle();
    }
}

}  // namespace
