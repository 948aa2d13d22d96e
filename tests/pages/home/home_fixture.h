#pragma once
// The home controller against the program's service double, with the fake
// host's window manager and exit handler, opened by its route; and the home
// window as a user meets it, its page drawn in the host's view.

#include "common/assets.h"
#include "core/state/router.h"
#include "pages/home/home_controller.h"
#include "pages/home/home_nav_rail.h"
#include "pages/home/home_page.h"
#include "support/fake_host.h"
#include "support/page_test.h"
#include "support/test_paths.h"

#include <QLayout>
#include <QPointer>
#include <initializer_list>
#include <string>

// The "menusList" entry of a menu with one page per id, in that order.
inline ServiceDouble::Json menuOfPages(std::initializer_list<int> ids) {
    ServiceDouble::Json list = ServiceDouble::Json::array();
    for (int id : ids) list.push_back({{"id", id}, {"name", "页" + std::to_string(id)}, {"label", "course"}});
    return {{"data", list}};
}

class HomeTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        agent();
        Router::instance().setRoutes({
            Route{QStringLiteral("/login"), nullptr, std::nullopt},
            Route{QStringLiteral("/home"), nullptr, bindController<HomeController>()},
        });
    }
    static Json defaultUser() {
        return Json{{"id", 7}, {"name", "欧阳娜娜"}, {"mobile", "13812345678"}, {"displayName", "欧阳娜娜"}};
    }
    HomeController* open(Json args = defaultUser()) {
        Router::instance().offAllNamed(QStringLiteral("/home"), std::move(args));
        waitIdle();
        return registry().find<HomeController>();
    }

    FakeHost host;
};

// The home window of a user opened by the route: the home page in the
// host's view at the design size, pressed where a user presses.
class HomeWindowBase : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        Assets::setRoot(testPaths::dataDir());
    }
    void TearDown() override {
        delete page;
        HomeTest::TearDown();
    }
    // Opens the route and draws its page; what the opening sends is left in flight.
    void buildPage(Json args = defaultUser()) {
        home = open(std::move(args));
        ASSERT_TRUE(home);
        page = new HomePage(home, host.view.get());
        host.view->layout()->addWidget(page);
        host.view->resize(1920, 1080);
        host.view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.view.get()));
    }
    // The window shown and every call of its opening answered.
    void show(Json args = defaultUser()) {
        buildPage(std::move(args));
        waitIdle();
    }
    // A press where a user would press: on the topmost widget at the spot.
    void tapOn(QWidget* w) {
        ASSERT_TRUE(w);
        tapAt(w->mapTo(host.view.get(), w->rect().center()));
    }
    void tapAt(QPoint at) {
        QWidget* target = host.view->childAt(at);
        ASSERT_TRUE(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(host.view.get(), at));
        settle();
    }
    void tapRail(qint64 menuId) {
        const int position = home->positionOfMenuId(menuId);
        ASSERT_GE(position, 0) << menuId;
        tapOn(page->rail()->items().value(position));
        waitIdle();
    }

    HomeController* home = nullptr;
    QPointer<HomePage> page;
};
