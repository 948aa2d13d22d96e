#include "home_fixture.h"

#include "common/widget/anchored_pop_menu.h"
#include "common/widget/custom_dialog.h"
#include "common/widget/input_text_field.h"
#include "common/widget/tap_area.h"
#include "pages/employees/employee_form.h"
#include "pages/employees/employee_row.h"
#include "pages/employees/employees_page.h"
#include "pages/home/home_page_area.h"
#include "pages/home_search/home_search.h"
#include "pages/home_search/members_text_filed_search_pop.h"
#include "pages/print/diaolog/print_select_pop.h"
#include "pages/print/print_page.h"
#include "pages/store/add_lesson_preparation_account_dialog.h"
#include "pages/store/store_page.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

using Json = ServiceDouble::Json;

namespace {

// The home window after a search and a pick in the top bar's box, as a user
// leaves it: the keyboard is nowhere, the box idle with its text.
class FocusReturnTest : public HomeWindowBase {
public:
    using HomeWindowBase::tapOn;
    using ServiceTest::sent;
    using ServiceTest::settle;
    using ServiceTest::waitIdle;
    MembersTextFiledSearchPop* search() const { return page->findChild<HomeSearch*>()->field(); }
    QLineEdit* searchEditor() const { return qobject_cast<QLineEdit*>(search()->input()->editor()); }
    template <typename Page>
    Page* shown() const {
        return qobject_cast<Page*>(page->pageArea()->shownPage());
    }
    template <typename T>
    T* visible() const {
        for (T* w : host.view->findChildren<T*>())
            if (w->isVisible()) return w;
        return nullptr;
    }
    void searchAndPick() {
        host.view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.view.get()));
        tapOn(searchEditor());
        typeText(searchEditor(), QStringLiteral("138"));
        ASSERT_TRUE(QTest::qWaitFor([this] { return !search()->resultRows().isEmpty(); }, 5000));
        settle();
        tapOn(search()->resultRows().first());
        waitIdle();
        settle();
        ASSERT_FALSE(search()->isMenuShowing());
        ASSERT_EQ(search()->text(), QStringLiteral("138"));
    }
    // Gives the keyboard to `field` by a tap, and types there.
    void typeInto(QLineEdit* field, const QString& text) {
        ASSERT_TRUE(field);
        tapOn(field);
        ASSERT_EQ(QApplication::focusWidget(), field);
        typeText(field, text);
    }
    // A key pressed as a user presses it: it goes where the focus is.
    void pressKey(char key) {
        QTest::keyClick(host.view->windowHandle(), key);
        settle();
    }
};

struct FocusRow {
    const char* name;
    int menuId;
    // Opens the overlay, gives it the focus and closes it the way a user does.
    std::function<void(FocusReturnTest&)> openAndClose;
};

const FocusRow kFocusRows[] = {
    {"the staff panel after 保存", 5,
     [](FocusReturnTest& t) {
         auto* staff = t.shown<EmployeesPage>();
         ASSERT_TRUE(staff);
         ASSERT_FALSE(staff->rows().isEmpty());
         t.tapOn(staff->rows().front()->editLink());
         ASSERT_TRUE(staff->form());
         t.typeInto(staff->form()->nameInput(), QStringLiteral("丽"));
         t.tapOn(staff->form()->saveButton());
         t.waitIdle("staffUpdate");
         t.waitIdle();
         t.settle();
         ASSERT_EQ(t.sent("staffUpdate"), 1);
         ASSERT_FALSE(staff->controller()->isAddSidebarOpen());
     }},
    {"the delete confirmation", 5,
     [](FocusReturnTest& t) {
         auto* staff = t.shown<EmployeesPage>();
         ASSERT_TRUE(staff);
         ASSERT_FALSE(staff->rows().isEmpty());
         t.tapOn(staff->rows().back()->deleteLink());
         CustomDialog* confirm = t.visible<CustomDialog>();
         ASSERT_TRUE(confirm);
         t.tapOn(confirm->confirmButton());
         t.waitIdle();
         t.settle();
         ASSERT_FALSE(t.visible<CustomDialog>());
     }},
    {"the account dialog", 6,
     [](FocusReturnTest& t) {
         auto* store = t.shown<StorePage>();
         ASSERT_TRUE(store);
         t.tapOn(store->addTile()->findChild<TapArea*>());
         auto* dialog = t.visible<AddLessonPreparationAccountDialog>();
         ASSERT_TRUE(dialog);
         t.typeInto(dialog->phoneInput(), QStringLiteral("1391234"));
         t.tapOn(dialog->backArrow());
         t.settle();
         ASSERT_FALSE(t.visible<AddLessonPreparationAccountDialog>());
     }},
    {"the edition drop-down", 3,
     [](FocusReturnTest& t) {
         auto* print = t.shown<PrintPage>();
         ASSERT_TRUE(print);
         t.tapOn(print->editionSelector());
         ASSERT_GE(print->editionSelector()->optionRows().size(), 2);
         t.tapOn(print->editionSelector()->optionRows().at(1));
         t.waitIdle();
         t.settle();
         ASSERT_FALSE(print->editionSelector()->isOpen());
     }},
};

}  // namespace

// After a search and a pick, a panel, dialog or pop-up that held the
// keyboard gives it back to nothing when it closes: the search box stays
// idle with its text, and the next key changes nothing there.
TEST_F(FocusReturnTest, AnOverlayThatHeldTheFocusLeavesItNowhereAndTheSearchBoxIdle) {
    for (const FocusRow& row : kFocusRows) {
        SCOPED_TRACE(row.name);
        show();
        searchAndPick();
        tapRail(row.menuId);
        ASSERT_EQ(QApplication::focusWidget(), nullptr);

        row.openAndClose(*this);
        EXPECT_EQ(QApplication::focusWidget(), nullptr);
        EXPECT_FALSE(search()->isMenuShowing());
        EXPECT_FALSE(searchEditor()->hasSelectedText());
        pressKey('7');
        EXPECT_EQ(search()->text(), QStringLiteral("138"));
        EXPECT_FALSE(search()->isMenuShowing());

        delete page;
        registry().clear();
        settle();
        service->reset();
    }
}

// The overlay gives the keyboard back to the field that held it as it
// opened, with its text as it was: not selected, and no menu over the page.
TEST_F(FocusReturnTest, AnOverlayOpenedFromTheSearchBoxGivesItBackIdle) {
    show();
    host.view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.view.get()));
    tapOn(searchEditor());
    typeText(searchEditor(), QStringLiteral("138"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !search()->resultRows().isEmpty(); }, 5000));
    search()->menu()->hide();
    CustomDialog* confirm = showCustomDialog(page, [] {}, QStringLiteral("确认删除吗？"));
    ASSERT_TRUE(confirm);
    settle();
    confirm->cancelButton()->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), confirm->cancelButton());
    tapOn(confirm->cancelButton());
    settle();
    EXPECT_EQ(QApplication::focusWidget(), searchEditor());
    EXPECT_FALSE(searchEditor()->hasSelectedText());
    EXPECT_FALSE(search()->isMenuShowing());
    // A tap on the input opens the menu on the text there.
    tapOn(searchEditor());
    EXPECT_TRUE(search()->isMenuShowing());
}

namespace {

struct GivenFocusRow {
    const char* name;
    // Brings the keyboard to the search box, which holds a text and is idle.
    std::function<void(FocusReturnTest&)> focus;
    // Whether its menu then shows.
    bool opens;
};

// Tab (or Backtab) pressed until the keyboard reaches the search box.
void tabTo(FocusReturnTest& t, Qt::KeyboardModifiers modifiers) {
    for (int i = 0; i < 50 && QApplication::focusWidget() != t.searchEditor(); ++i) {
        QTest::keyClick(t.searchEditor()->window()->windowHandle(), Qt::Key_Tab, modifiers);
        t.settle();
    }
}

const GivenFocusRow kGivenFocusRows[] = {
    {"a tap", [](FocusReturnTest& t) { t.tapOn(t.searchEditor()); }, true},
    {"Tab", [](FocusReturnTest& t) { tabTo(t, Qt::NoModifier); }, true},
    {"Backtab", [](FocusReturnTest& t) { tabTo(t, Qt::ShiftModifier); }, true},
    {"an overlay closing that held it",
     [](FocusReturnTest& t) {
         t.tapOn(t.searchEditor());
         CustomDialog* confirm = showCustomDialog(t.searchEditor(), [] {}, QStringLiteral("确认删除吗？"));
         ASSERT_TRUE(confirm);
         t.settle();
         confirm->cancelButton()->setFocus(Qt::MouseFocusReason);
         ASSERT_FALSE(t.search()->isMenuShowing());
         t.tapOn(confirm->cancelButton());
     },
     false},
    {"the window active again",
     [](FocusReturnTest& t) {
         t.tapOn(t.searchEditor());
         QWidget other;
         other.resize(200, 100);
         other.show();
         other.activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
         t.settle();
         ASSERT_FALSE(t.search()->isMenuShowing());
         QWidget* window = t.searchEditor()->window();
         window->activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(window));
         t.settle();
     },
     false},
};

}  // namespace

// The menu over a box that holds a text opens on a focus the user gives it
// (a tap, Tab, Backtab) and stays shut on one that code hands back.
TEST_F(FocusReturnTest, TheMenuOpensOnAFocusTheUserGivesAndNotOnOneHandedBack) {
    show();
    host.view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.view.get()));
    tapOn(searchEditor());
    typeText(searchEditor(), QStringLiteral("138"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !search()->resultRows().isEmpty(); }, 5000));
    for (const GivenFocusRow& row : kGivenFocusRows) {
        SCOPED_TRACE(row.name);
        searchEditor()->clearFocus();
        settle();
        ASSERT_FALSE(search()->isMenuShowing());
        row.focus(*this);
        EXPECT_EQ(QApplication::focusWidget(), searchEditor());
        EXPECT_EQ(search()->isMenuShowing(), row.opens);
        EXPECT_EQ(search()->text(), QStringLiteral("138"));
    }
}
