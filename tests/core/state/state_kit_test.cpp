/*
 * Exercises the registry, controller handles, observables and router, mostly through the order in
 * which things happen. The controllers append a word to one global list when they open and close,
 * so a test can compare a whole sequence, even across two types. The fixture empties that list
 * before a test and the registry after it. The router is a single instance that outlives a test,
 * so the tests that use it install their own routes and host first.
 */
#include "core/state/bound_controller.h"
#include "core/state/controller_registry.h"
#include "core/state/observable.h"
#include "core/state/observable_list.h"
#include "core/state/router.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QVBoxLayout>
#include <QPointer>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Global because the registry creates the controllers, which leaves a test no chance to hand them
// a list of its own.
QStringList gEvents;

class CounterController : public Controller {
public:
    void onInit() override { gEvents << "init"; }
    void onClose() override { gEvents << "close"; }
};

// Uses words of its own, so a sequence shows which type opened or closed when one route replaces
// another.
class OtherController : public Controller {
public:
    void onInit() override { gEvents << "other-init"; }
    void onClose() override { gEvents << "other-close"; }
};

class StateKit : public ::testing::Test {
protected:
    // Emptied at the start, since clearing the registry in TearDown can still close controllers
    // and add words after a test has finished.
    void SetUp() override { gEvents.clear(); }
    void TearDown() override { registry().clear(); }
};

TEST_F(StateKit, PutKeepsTheRegisteredControllerAndRemoveRunsClose) {
    auto* first = registry().put<CounterController>();
    auto* second = registry().put<CounterController>();
    EXPECT_EQ(first, second);
    EXPECT_EQ(registry().find<CounterController>(), first);
    EXPECT_EQ(registry().find<OtherController>(), nullptr);
    EXPECT_TRUE(registry().remove<CounterController>());
    EXPECT_FALSE(registry().remove<CounterController>());
    EXPECT_EQ(registry().find<CounterController>(), nullptr);
    // One init for two puts and one close for two removes: the repeated calls return without
    // running the hooks again.
    EXPECT_EQ(gEvents, (QStringList{"init", "close"}));
}

// A view built while its predecessor is still being deleted gets a controller
// of its own, and the predecessor going away leaves that one registered.
TEST_F(StateKit, AFreshControllerReplacesTheOldOneWhichCannotRemoveItsSuccessor) {
    // Two views holding the old one, to see it go while it lingers and after.
    const RouteBinding binding = bindController<CounterController>();
    std::optional<BoundController<CounterController>> lingering(std::in_place, binding);
    std::optional<BoundController<CounterController>> deleted(std::in_place, binding);
    QPointer<CounterController> old = lingering->get();
    // Replaces the registered controller at once. The expected words init, close, init show that
    // the old one is closed before its successor opens.
    std::optional<BoundController<CounterController>> freshView(std::in_place, BoundController<CounterController>::fresh());
    QPointer<CounterController> fresh = freshView->get();
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh.data(), old.data());
    EXPECT_EQ(registry().find<CounterController>(), fresh.data());
    EXPECT_EQ(gEvents, (QStringList{"init", "close", "init"}));

    // The old one is closed but, like a widget, deleted only later: while it
    // lingers it must not take its successor's registration with it.
    ASSERT_TRUE(old);
    lingering.reset();
    EXPECT_EQ(registry().find<CounterController>(), fresh.data());
    // Destroys the old controller while the second handle still refers to it, which sets up the
    // case of a handle that outlives its object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(old);

    deleted.reset();
    EXPECT_EQ(registry().find<CounterController>(), fresh.data());
    // This handle's controller is the registered one, so here the end of the handle does clear the
    // registration.
    freshView.reset();
    EXPECT_FALSE(registry().isRegistered<CounterController>());
}

// A controller held in shares lives while any holder keeps it: removing it
// from the registry drops only the registry's share, and it closes once.
TEST_F(StateKit, ASharedControllerClosesWhenItsLastHolderLetsGo) {
    std::shared_ptr<CounterController> tab = registry().putShared<CounterController>();
    ASSERT_TRUE(tab);
    EXPECT_EQ(registry().putShared<CounterController>(), tab) << "a second put hands out the same one";
    std::shared_ptr<CounterController> dialog = registry().findShared<CounterController>();
    EXPECT_EQ(dialog, tab);
    EXPECT_EQ(registry().find<CounterController>(), tab.get());
    // Watches the object without counting as a holder, so it does not affect when the controller
    // closes.
    QPointer<CounterController> watch = tab.get();

    EXPECT_TRUE(registry().remove<CounterController>());
    EXPECT_FALSE(registry().isRegistered<CounterController>());
    // The object is still alive at this point, but once unregistered it can no longer be reached
    // through the registry.
    EXPECT_FALSE(registry().findShared<CounterController>());
    tab.reset();
    EXPECT_EQ(gEvents, (QStringList{"init"})) << "the dialog still holds it";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(watch);
    // The last share closes the controller right away, while the object itself goes only with the
    // flush below. That is why the word is checked before the flush and the pointer after it.
    dialog.reset();
    EXPECT_EQ(gEvents, (QStringList{"init", "close"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(watch);

    // One registered alone is not handed out in shares.
    registry().put<OtherController>();
    // Callers of putShared() have to expect an empty pointer when the type is already registered
    // with a single owner.
    EXPECT_FALSE(registry().putShared<OtherController>());
    EXPECT_FALSE(registry().findShared<OtherController>());
}

TEST_F(StateKit, ObservableNotifiesOnlyOnChangeAndEndsWithItsSubscriber) {
    Observable<int> value(1);
    int seen = 0;
    auto* view = new QObject;
    // The first argument ties the subscription to that object's lifetime, and deleting it is what
    // ends the notifications.
    value.subscribe(view, [&] { ++seen; });
    // Equal to the current value, so it does not count. The changes to 2 and 3 give the expected
    // two.
    value = 1;
    value = 2;
    value.set(3);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(value(), 3);
    delete view;
    value = 4;
    EXPECT_EQ(seen, 2);
}

TEST_F(StateKit, ObservableListNotifiesOnEveryChange) {
    ObservableList<QString> list;
    int seen = 0;
    // Declared after the counter and the list, so it is destroyed before them and the callback
    // cannot outlive what it captures.
    QObject view;
    list.subscribe(&view, [&] { ++seen; });
    list.append("a");
    // Counts once although it brings two elements. The contents go from a to b, c, then x, c, then
    // x, then nothing: five changes, five calls.
    list.assign({"b", "c"});
    list.update(0, [](QString& s) { s = "x"; });
    list.removeAt(1);
    list.clear();
    EXPECT_EQ(seen, 5);
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(StateKit, OffAllNamedRemovesTheOldRouteBeforeEnteringTheNew) {
    QWidget host;
    Router& router = Router::instance();
    // The pages are plain widgets without a handle, so it is the router that must remove a route's
    // controller on leaving it.
    router.setRoutes({
        Route{"/a", [](QWidget* p) { return new QWidget(p); }, bindController<CounterController>()},
        Route{"/b", [](QWidget* p) { return new QWidget(p); }, bindController<OtherController>()},
    });
    router.setHost(&host);
    ASSERT_TRUE(router.offAllNamed("/a"));
    EXPECT_NE(registry().find<CounterController>(), nullptr);
    QPointer<QWidget> pageA = router.currentPage();

    ASSERT_TRUE(router.offAllNamed("/b", Json{{"id", 7}}));
    EXPECT_EQ(registry().find<CounterController>(), nullptr);
    EXPECT_NE(registry().find<OtherController>(), nullptr);
    EXPECT_EQ(router.currentRoute(), "/b");
    EXPECT_EQ(router.arguments()["id"], 7);
    // The close stands before other-init, so the old route's controller is gone before the new
    // route's is created.
    EXPECT_EQ(gEvents, (QStringList{"init", "close", "other-init"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pageA.isNull());
    // An unknown name is refused without leaving the current route.
    EXPECT_FALSE(router.offAllNamed("/nowhere"));
    EXPECT_EQ(router.currentRoute(), "/b");
}

// Collects what the route trace writes while it lives.
class RouteTrace {
public:
    RouteTrace() {
        // The list is static and outlives a trace, so lines of an earlier one have to be dropped.
        lines().clear();
        // Qt takes a plain function pointer here, so the lambda cannot capture anything and
        // reaches the list through a static function. Messages of other categories are swallowed
        // while the trace lives.
        _previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
            if (QByteArray(context.category) == "manager.route") lines() << text;
        });
    }
    // Runs even when a failed assertion leaves the test early, so neither the handler nor the
    // filter rule reaches later tests.
    ~RouteTrace() {
        qInstallMessageHandler(_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    static QStringList& lines() {
        static QStringList collected;
        return collected;
    }

private:
    QtMessageHandler _previous;
};

TEST_F(StateKit, EnteringARouteIsTracedOnlyWhenTheTraceIsOn) {
    QWidget host;
    Router& router = Router::instance();
    router.setRoutes({Route{"/a", nullptr, std::nullopt}, Route{"/b", nullptr, std::nullopt}});
    router.setHost(&host);
    RouteTrace trace;
    ASSERT_TRUE(router.offAllNamed("/a"));
    EXPECT_TRUE(RouteTrace::lines().isEmpty()) << "silent by default";

    QLoggingCategory::setFilterRules(QStringLiteral("manager.route.debug=true"));
    ASSERT_TRUE(router.offAllNamed("/b", Json{{"id", 7}, {"name", "王晓明"}}));
    ASSERT_TRUE(router.offAllNamed("/a"));
    // The first entry to /a is absent because the rule was not yet set. The last line shows null,
    // so the arguments given to /b are not carried over, and the name is written as it is, not
    // escaped.
    EXPECT_EQ(RouteTrace::lines(),
              (QStringList{QStringLiteral(R"(entered /b {"id":7,"name":"王晓明"})"), QStringLiteral("entered /a null")}));
}

}
