/*
 * Drives the home window through simulated mouse and key events and checks what is on screen, what
 * the service double received and what the window manager and exit hooks of the host recorded. A
 * test scripts service replies, calls show() to open the controller and lay its page out in the
 * host view, then acts and waits before it checks. Replies that opening the window depends on,
 * such as the menu, have to be scripted before show(). Calls that start a request need waitIdle()
 * or a polled condition first, since the answers arrive through the event loop.
 */
#include "home_fixture.h"

#include "common/assets.h"
#include "common/screen_util.h"
#include "common/widget/anchored_pop_menu.h"
#include "common/widget/custom_toast.h"
#include "common/widget/overlay_layer.h"
#include "common/widget/tap_area.h"
#include "pages/home/home_exit_dialog.h"
#include "pages/home/home_nav_rail.h"
#include "pages/home/home_page.h"
#include "pages/home/home_page_area.h"
#include "pages/home/home_page_table.h"
#include "pages/home/home_print_entry.h"
#include "pages/home/home_store_selector.h"
#include "pages/home/home_top_bar.h"
#include "pages/members/members_controller.h"
#include "pages/members/members_page.h"
#include "common/widget/members_select_menu_list.h"
#include "pages/home_search/home_search.h"
#include "common/widget/input_text_field.h"
#include "pages/home_search/home_search_controller.h"
#include "pages/home_search/members_text_filed_search_pop.h"
#include "support/screenshot.h"

#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>

using Json = ServiceDouble::Json;

namespace {
// Puts the menu entries under "data", the place where a successful reply carries its payload;
// refusals carry "errno" and "errMsg" instead.
Json menuOf(Json entries) { return {{"data", std::move(entries)}}; }

// The home window as a user meets it: the controller opened by the route,
// the page in the host's view at the design size.
class HomePageTest : public HomeTest {
protected:
    // The controller comes first because the page is built on it. The view gets a fixed size since
    // several tests compute positions from 1920 by 1080, and the final settle() lets layout finish
    // before a caller measures or taps anything.
    HomePage* show(Json args = Json{{"id", 7}, {"name", "欧阳娜娜"}, {"mobile", "13812345678"}, {"displayName", "欧阳娜娜"}}) {
        home = open(std::move(args));
        page = new HomePage(home, host.view.get());
        host.view->layout()->addWidget(page);
        host.view->resize(1920, 1080);
        host.view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(host.view.get()));
        settle();
        return page;
    }
    // The page goes before the base class tears down the rest of the fixture, because it works on
    // the controller and sits in the host's view. If a test never called show(), the pointer is
    // null and the delete does nothing.
    void TearDown() override {
        delete page;
        HomeTest::TearDown();
    }
    // A null point means the centre of the widget. QPoint(0, 0) is also null, so the exact top
    // left corner cannot be asked for. A null widget ends only this helper with a failure; the
    // calling test runs on.
    static void tap(QWidget* w, QPoint at = {}) {
        ASSERT_TRUE(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
        settle();
    }
    // A press where a user would press in the window: on the topmost widget there.
    void tapWindowAt(QPoint at) {
        // childAt() works in the view's coordinates and the click in the target's own, hence the
        // mapping back. Going through the topmost widget lets an overlay take the press, as it
        // would for a real mouse.
        QWidget* target = host.view->childAt(at);
        ASSERT_TRUE(target);
        tap(target, target->mapFrom(host.view.get(), at));
    }
    // Counts visible dialogs only, because a closed one can remain a child of the view until its
    // deletion is processed.
    QList<HomeExitDialog*> exitDialogs() const {
        QList<HomeExitDialog*> shown;
        for (HomeExitDialog* d : host.view->findChildren<HomeExitDialog*>())
            if (d->isVisible()) shown.append(d);
        return shown;
    }
    HomeController* home = nullptr;
    // Becomes null by itself if the page is destroyed by someone else, so TearDown() cannot delete
    // it twice.
    QPointer<HomePage> page;
};
}

// Screen tests open their pages in a host at this rectangle; it must stay
// the one the home window gives its page.
TEST_F(HomePageTest, ThePageAreaIsWhereScreenTestsOpenTheirPages) {
    // The area is mapped into the view's coordinates first, since its own position is relative to
    // its parent and could not be compared with a rectangle in the window.
    show();
    QWidget* area = page->pageArea();
    EXPECT_EQ(QRect(area->mapTo(host.view.get(), QPoint(0, 0)), area->size()), kPageArea);
}

TEST_F(HomePageTest, RailListsTheMenuAndATapShowsThatPage) {
    std::vector<qint64> refreshed;
    // The page table is shared by all tests in the process, so it is copied here and put back at
    // the end. The hook replaced below belongs to key 3, while the item tapped later is at rail
    // position 2: the table goes by menu id, the rail by position.
    const auto saved = HomePages::table();
    HomePages::table()[3].refresh = [&refreshed] { refreshed.push_back(3); };
    show();
    const auto items = page->rail()->items();
    ASSERT_EQ(items.size(), 7);
    EXPECT_EQ(items[0]->name(), "课情");
    EXPECT_EQ(items[6]->name(), "双师");
    EXPECT_TRUE(items[0]->selected());
    EXPECT_EQ(items[0]->iconPath(), "assets/images/course_select.png");
    EXPECT_EQ(items[1]->iconPath(), "assets/images/member_unselect.png");
    ASSERT_TRUE(page->pageArea()->shownPage());
    EXPECT_EQ(page->pageArea()->currentWidget(), page->pageArea()->shownPage());
    EXPECT_EQ(page->pageArea()->shownPosition(), 0);
    // A guarded pointer turns null when its widget is destroyed, which is how the check after the
    // tap can tell that the old page was deleted and not merely hidden.
    QPointer<QWidget> first = page->pageArea()->shownPage();

    tap(items[2]);
    EXPECT_EQ(home->currentIndex(), 2);
    EXPECT_EQ(page->pageArea()->shownPosition(), 2);
    EXPECT_EQ(page->pageArea()->currentWidget(), page->pageArea()->shownPage());
    EXPECT_TRUE(page->pageArea()->currentWidget()->isVisible());
    EXPECT_FALSE(first) << "the page left is disposed";
    // Exactly one entry is expected: a refresh that ran twice for the tap, or not at all, would
    // fail here.
    EXPECT_EQ(refreshed, std::vector<qint64>{3});
    // The items are fetched again so that the checks do not rest on pointers taken before the
    // selection changed.
    const auto after = page->rail()->items();
    EXPECT_FALSE(after[0]->selected());
    EXPECT_TRUE(after[2]->selected());
    EXPECT_EQ(after[2]->iconPath(), "assets/images/print_select.png");
    EXPECT_EQ(after[0]->iconPath(), "assets/images/course_unselect.png");
    HomePages::table() = saved;
}

TEST_F(HomePageTest, EmptyMenuShowsTheLogoAloneAndABlankPage) {
    // A refused menu request has to end in the same state as a menu without entries, so the error
    // reply is used to reach it.
    service->script("menusList", withEntry({{"errno", 4}, {"errMsg", "无权限"}}));
    show();
    EXPECT_TRUE(page->rail()->items().isEmpty());
    EXPECT_TRUE(page->rail()->logo()->isVisible());
    // A label without an image would still count as visible, so the pixmap is checked as well.
    EXPECT_FALSE(page->rail()->logo()->pixmap().isNull());
    EXPECT_EQ(page->pageArea()->currentWidget(), page->pageArea()->blankPage());
    EXPECT_TRUE(page->pageArea()->blankPage()->isVisible());
}

TEST_F(HomePageTest, EntriesWithoutNameOrDrawingStillShowAnIcon) {
    // Three gaps are covered: a known label without a name, a name whose label has no drawing, and
    // a name without a label. Only the first finds its own icon; the other two fall back to the
    // default one.
    service->script("menusList", withEntry(menuOf({{{"id", 1}, {"label", "course"}},
                                                     {{"id", 9}, {"name", "新功能"}, {"label", "nosuch"}},
                                                     {{"id", 2}, {"name", "会员"}}})));
    show();
    const auto items = page->rail()->items();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->name(), "");
    EXPECT_EQ(items[0]->iconPath(), "assets/images/course_select.png");
    EXPECT_EQ(items[1]->name(), "新功能");
    EXPECT_EQ(items[1]->iconPath(), Assets::kMenuDefaultIcon);
    EXPECT_EQ(items[2]->iconPath(), Assets::kMenuDefaultIcon);
    // The id without a page of its own gets the empty page.
    tap(items[1]);
    EXPECT_EQ(page->pageArea()->currentWidget()->objectName(), "EmptyPage");
}

TEST_F(HomePageTest, TopBarShowsTheUserAndThePrintCount) {
    service->script("PrintNotice", withEntry({{"data", 12}}));
    show();
    // The badge shows only the last two characters of the four-character name 欧阳娜娜.
    EXPECT_EQ(page->topBar()->userBadge()->text(), "娜娜");
    HomePrintCount* badge = page->topBar()->printEntry()->badge();
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->text(), "12");
    // A new script changes nothing until the count is requested again. Zero must hide the badge,
    // not show "0".
    service->script("PrintNotice", withEntry({{"data", 0}}));
    home->getPrintMessageCount();
    waitIdle();
    EXPECT_FALSE(badge->isVisible());
    // The badge sits at the top right corner of the entry.
    home->printRequests()->printMessageCount = 3;
    // The count was assigned directly, with no request and no waiting, so the badge has to follow
    // the value itself.
    EXPECT_TRUE(badge->isVisible());
    // geometry() is relative to the parent and rect() starts at zero, so the two corners are
    // comparable with the badge as a direct child of the entry.
    EXPECT_EQ(badge->geometry().topRight(), page->topBar()->printEntry()->rect().topRight());
}

TEST_F(HomePageTest, MinimiseHidesTheWindowWithoutAPrompt) {
    show();
    tap(page->topBar()->minimiseButton());
    EXPECT_TRUE(host.windowManager.minimized);
    EXPECT_TRUE(exitDialogs().isEmpty());
    // Minimising must not be mistaken for leaving: the session stays logged in.
    EXPECT_EQ(sent("logout"), 0);
}

TEST_F(HomePageTest, EachWayOutOfTheConfirmationSendsNothing) {
    show();
    using Closer = std::function<void(HomeExitDialog*)>;
    // The first two closers press a control of the dialog. The third ignores the dialog and
    // presses a window position outside its panel, so whatever covers the page there must take the
    // press and close it.
    const std::vector<std::pair<const char*, Closer>> closers = {
        {"取消", [](HomeExitDialog* d) { tap(d->cancelButton()); }},
        {"close icon", [](HomeExitDialog* d) { tap(d->closeIcon()); }},
        {"beside the panel", [this](HomeExitDialog*) { tapWindowAt(QPoint(200, 900)); }},
    };
    // All three run on the same page, so a dialog left over from one round makes the count of the
    // next differ from one.
    for (const auto& [name, close] : closers) {
        tap(page->topBar()->closeButton());
        ASSERT_EQ(exitDialogs().size(), 1) << name;
        close(exitDialogs()[0]);
        EXPECT_TRUE(exitDialogs().isEmpty()) << name;
        // The controller's own record must go along with the widget, not only the visible dialog.
        EXPECT_FALSE(home->overlayMap.contains("exit")) << name;
    }
    EXPECT_EQ(sent("logout"), 0);
    // exitCode is an optional, so false means that no exit was requested; a stored exit code of 0
    // would count as true.
    EXPECT_FALSE(host.exitCode);
}

TEST_F(HomePageTest, ConfirmLogsOutAndEndsTheClient) {
    show();
    tap(page->topBar()->closeButton());
    ASSERT_EQ(exitDialogs().size(), 1);
    tap(exitDialogs()[0]->confirmButton());
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.exitCode.has_value(); }, 5000));
    EXPECT_EQ(host.exitCode, 0);
    ASSERT_EQ(sent("logout"), 1);
    EXPECT_EQ(service->requestsFor("logout")[0].param, Json::object());
    const QStringList calls = host.windowManager.calls;
    // The last minimise is taken because earlier calls may be recorded too. The window must be
    // destroyed directly afterwards: with "minimize" at index 4, "destroy" has to be at 5, with no
    // other call between them.
    const qsizetype minimise = calls.lastIndexOf("minimize");
    EXPECT_GE(minimise, 0);
    EXPECT_EQ(calls.indexOf("destroy", minimise), minimise + 1);
}

TEST_F(HomePageTest, RefusedLogoutKeepsTheConfirmationAndSaysSo) {
    show();
    // The refusal answers one logout only; the second attempt further down gets the double's
    // ordinary reply.
    service->script("logout", withEntry({{"errno", 2}, {"errMsg", "退出失败"}}));
    tap(page->topBar()->closeButton());
    tap(exitDialogs()[0]->confirmButton());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !host.view->findChildren<CustomToast*>().isEmpty(); }, 5000));
    const auto toasts = host.view->findChildren<CustomToast*>();
    EXPECT_EQ(toasts[0]->text(), "退出登录失败");
    EXPECT_EQ(toasts[0]->kind(), CustomToast::Kind::error);
    // The dialog has to stay open after the refusal, since its confirm button is what the user
    // presses to try again.
    EXPECT_EQ(exitDialogs().size(), 1);
    EXPECT_FALSE(host.exitCode);
    EXPECT_FALSE(host.windowManager.destroyed);
    // A second try goes out again and can succeed.
    tap(exitDialogs()[0]->confirmButton());
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.exitCode.has_value(); }, 5000));
    EXPECT_EQ(sent("logout"), 2);
}

TEST_F(HomePageTest, SystemCloseRequestOnlyOffersCancel) {
    show();
    // Opening the page registers this listener. Calling it directly stands for a close request
    // from the system, as opposed to the window's own close button.
    ASSERT_TRUE(host.windowManager.closeListener);
    host.windowManager.closeListener();
    settle();
    QMessageBox* alert = host.view->findChild<QMessageBox*>();
    ASSERT_TRUE(alert);
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->windowTitle(), "提示");
    EXPECT_EQ(alert->text(), "确定要关闭吗?");
    const auto buttons = alert->buttons();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), "取消");
    tap(buttons[0]);
    // findChild() also finds hidden widgets, so this waits until the box is really deleted and not
    // just closed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !host.view->findChild<QMessageBox*>(); }, 2000));
    EXPECT_FALSE(host.windowManager.destroyed);
    EXPECT_FALSE(host.exitCode);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(sent("logout"), 0);
}

TEST_F(HomePageTest, PickedMemberShowsTheMembersPageOnlyWhenTheMenuHasOne) {
    // Here id 2 is at position 1, so the picked member has to lead to index 1: the page is looked
    // up by menu id and the index is its place in the rail.
    service->script("menusList", withEntry(menuOf({{{"id", 1}, {"name", "课情"}}, {{"id", 2}, {"name", "会员"}}})));
    show();
    page->onMemberPicked();
    EXPECT_EQ(home->currentIndex(), 1);
    EXPECT_EQ(page->pageArea()->shownPosition(), 1);
    EXPECT_TRUE(qobject_cast<MembersPage*>(page->pageArea()->currentWidget()));

    // Without id 2 in the menu there is no members page to go to. The print entry now holds
    // position 1 and is selected first, and picking a member must leave that selection alone.
    service->script("menusList", withEntry(menuOf({{{"id", 1}, {"name", "课情"}}, {{"id", 3}, {"name", "打印"}}})));
    home->refreshData();
    waitIdle();
    home->onItemTapped(1);
    page->onMemberPicked();
    EXPECT_EQ(home->currentIndex(), 1);
}

TEST_F(HomePageTest, AMemberPickedInTheTopBarSearchOpensTheMembersPage) {
    service->script("menusList", withEntry(menuOf({{{"id", 1}, {"name", "课情"}}, {{"id", 2}, {"name", "会员"}}})));
    show();
    auto* box = page->findChild<HomeSearch*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    QWidget* editor = box->field()->input()->editor();
    QTest::mouseClick(editor, Qt::LeftButton);
    QTest::keyClicks(editor, QStringLiteral("138"));
    // Rows appear only after the typed text has been searched for and answered, so the test polls
    // for them before it taps the first.
    ASSERT_TRUE(QTest::qWaitFor([box] { return !box->field()->resultRows().isEmpty(); }, 5000));
    tap(box->field()->resultRows().first());
    EXPECT_EQ(home->currentIndex(), 1);
    // The picked member is held in a static of the search controller, so it outlasts the search
    // box and is shared between tests.
    ASSERT_TRUE(HomeSearchController::pickedMember);
    EXPECT_EQ(HomeSearchController::pickedMember->id, 1001);
}

TEST_F(HomePageTest, StoreSelectorSwitchesAndFallsBackToTheActiveStoreWhenRefused) {
    show();
    auto* selector = page->findChild<HomeStoreSelector*>();
    ASSERT_NE(selector, nullptr);
    EXPECT_TRUE(selector->isVisible());
    EXPECT_EQ(selector->shownText(), QStringLiteral("Brellin书房·杭州滨江店"));
    // Opens the list through the selector and presses the middle of a row by window position. The
    // row rectangle is relative to the list's viewport and has to be mapped. A missing list ends
    // only this lambda, not the test.
    auto pick = [&](int row) {
        tap(selector);
        MembersSelectMenuList* list = selector->menuList();
        ASSERT_NE(list, nullptr);
        tapWindowAt(list->viewport()->mapTo(host.view.get(), list->rowRect(row).center()));
        waitIdle();
        settle();
    };

    pick(1);
    ASSERT_EQ(service->requestsFor("partnerSwitch").size(), 1u);
    EXPECT_EQ(service->requestsFor("partnerSwitch")[0].param, Json({{"partner_id", 102}}));
    EXPECT_EQ(home->storeIndex(), 1);
    EXPECT_EQ(selector->shownText(), QStringLiteral("Brellin书房·杭州西湖店"));

    // The choice of row 2 is refused, so index and text must both return to row 1, the store that
    // was active before, and not to the first one.
    service->script("partnerSwitch", withEntry({{"errno", 9}, {"errMsg", "没有该门店权限"}}));
    pick(2);
    EXPECT_EQ(service->requestsFor("partnerSwitch").size(), 2u);
    EXPECT_EQ(home->storeIndex(), 1);
    EXPECT_EQ(selector->shownText(), QStringLiteral("Brellin书房·杭州西湖店"));
}

TEST_F(HomePageTest, SearchBoxSitsCentredOverTheTopBar) {
    show();
    auto* box = new QWidget;
    page->setSearchBox(box);
    // 1920 * 0.13 is 249.6 and rounds to 250. The 90 pixels at the left are kept out of the
    // centring, so x is 90 + (1830 - 250) / 2 = 880.
    const int width = qRound(1920 * 0.13);
    EXPECT_EQ(box->width(), width);
    EXPECT_EQ(box->x(), 90 + (1920 - 90 - width) / 2);
    EXPECT_EQ(box->y(), 8);
    EXPECT_TRUE(box->isVisible());
}

TEST_F(HomePageTest, TheSearchFieldLiesInTheTopBarWithItsResultsDirectlyUnderIt) {
    show();
    auto* box = page->findChild<HomeSearch*>();
    ASSERT_TRUE(box);
    QWidget* view = host.view.get();
    const int width = qRound(1920 * 0.13);
    // Box, field and bar have different parents, so each rectangle is mapped into the view before
    // they are compared.
    const QRect boxRect(box->mapTo(view, QPoint(0, 0)), box->size());
    EXPECT_EQ(boxRect.topLeft(), QPoint(90 + (1920 - 90 - width) / 2, 8));
    EXPECT_EQ(boxRect.width(), width);
    InputTextField* input = box->field()->input();
    const QRect inputRect(input->mapTo(view, QPoint(0, 0)), input->size());
    EXPECT_EQ(inputRect, boxRect) << "the box is its field and nothing more";
    const QRect bar(page->topBar()->mapTo(view, QPoint(0, 0)), page->topBar()->size());
    EXPECT_TRUE(bar.contains(boxRect));
    // Under the top bar lies the page, not a part of the box.
    const QPoint below(boxRect.center().x(), bar.bottom() + 40);
    ASSERT_TRUE(view->childAt(below));
    EXPECT_FALSE(box->isAncestorOf(view->childAt(below)));

    // A press where the field is drawn reaches its input, and typing searches.
    QWidget* pressed = view->childAt(boxRect.center());
    // childAt() returns the innermost widget, so equality shows that nothing lies over the editor
    // at this point.
    ASSERT_EQ(pressed, input->editor());
    QTest::mouseClick(pressed, Qt::LeftButton, {}, pressed->mapFrom(view, boxRect.center()));
    QTest::keyClicks(pressed, QStringLiteral("138"));
    ASSERT_TRUE(QTest::qWaitFor([box] { return !box->field()->resultRows().isEmpty(); }, 5000));
    waitIdle();
    const auto searches = service->requestsFor("memberSearch");
    ASSERT_FALSE(searches.isEmpty());
    // Only the last request is checked, so searches sent for part of the input do not matter.
    EXPECT_EQ(searches.last().param, Json({{"keyword", "138"}}));
    const QRect menu = box->field()->menu()->boxRect();
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height. For a
    // field 40 high at y 8 it is 47, so the 1 leads to 48, the first row below, before the gap is
    // added.
    EXPECT_EQ(menu.top(), inputRect.bottom() + 1 + AnchoredPopMenu::kAnchorGap.px());
    EXPECT_EQ(menu.left(), inputRect.left());
    EXPECT_EQ(menu.width(), width);
    screenshot::save(view, QStringLiteral("home_search_results"));
}

TEST_F(HomePageTest, UpdateBannerShowsOnlyWithANewVersionAndPermission) {
    show();
    auto* banner = new QLabel(QStringLiteral("新版本"));
    page->topBar()->setUpdateBanner(banner);
    EXPECT_FALSE(banner->isVisible());
    // The permission is already on at the start, so the new version alone brings the banner up;
    // either flag being false hides it.
    home->update.hasNewVersion = true;
    EXPECT_TRUE(banner->isVisible());
    home->update.showUpdateBanner = false;
    EXPECT_FALSE(banner->isVisible());
}

TEST_F(HomePageTest, PrintRequestButtonLoadsTheListAndShowsIt) {
    const HomePages::PrintListBuilder saved = HomePages::printListBuilder();
    // With no builder the request still goes out, but there is nothing to show, so the controller
    // must not report the list as shown.
    HomePages::printListBuilder() = {};
    show();
    tap(page->topBar()->printEntry()->button());
    waitIdle();
    EXPECT_EQ(sent("PrintList"), 1);
    EXPECT_FALSE(home->isPrintListShown());

    QPointer<QWidget> list;
    std::function<void()> closeList;
    // The builder keeps the close callback so that the test can close the list from inside. It
    // captures locals by reference and therefore must be replaced by the saved one before the test
    // returns.
    HomePages::printListBuilder() = [&](std::function<void()> onClose, std::function<void()>) {
        closeList = onClose;
        list = new QLabel(QStringLiteral("打印请求列表"));
        return list.data();
    };
    tap(page->topBar()->printEntry()->button());
    waitIdle();
    EXPECT_EQ(sent("PrintList"), 2);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(home->isPrintListShown());
    closeList();
    settle();
    EXPECT_FALSE(home->isPrintListShown());
    // Closing may delete the widget or only hide it; both are accepted.
    EXPECT_FALSE(list && list->isVisible());

    tap(page->topBar()->printEntry()->button());
    ASSERT_TRUE(list);
    tapWindowAt(QPoint(200, 900));
    EXPECT_FALSE(home->isPrintListShown());
    EXPECT_FALSE(list && list->isVisible());
    HomePages::printListBuilder() = saved;
    // The last tap started another request, which is allowed to finish before the fixture is taken
    // down.
    waitIdle();
}

TEST_F(HomePageTest, ScreenshotOfTheHomeWindow) {
    service->script("PrintNotice", withEntry({{"data", 12}}));
    show();
    const QString file = screenshot::save(host.view.get(), QStringLiteral("home_window"));
    EXPECT_TRUE(QFileInfo::exists(file));
    // The size is read back from the file: an unreadable image would load as a null one of size
    // zero and fail.
    EXPECT_EQ(QImage(file).size(), QSize(1920, 1080));
}
