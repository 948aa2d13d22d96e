/*
 * Pins down who ends a controller: the handle a page holds, or the registry it is looked up in.
 * The tests register a controller through a binding, directly or through a route, let a handle or
 * its page go, and then ask the registry what remains. Removal and destruction are separate steps,
 * since destruction waits for Qt's deferred-delete events. No event loop runs here, so the tests
 * send those events by hand wherever the result depends on them.
 */
#include "core/state/bound_controller.h"
#include "core/state/controller_registry.h"
#include "core/state/router.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>

namespace {

// An empty type is enough: lookup goes by controller type, and the tests compare only addresses.
class BoardController : public Controller {};

// A page as the client's pages hold their controller.
class BoardPage : public QWidget {
public:
    // The handle is taken by value and moved into the member, so the page ends up as its holder. A
    // bare controller pointer converts to a handle here too, which the table test below relies on.
    BoardPage(BoundController<BoardController> controller, QWidget* parent = nullptr)
        : QWidget(parent), controller(std::move(controller)) {}
    BoundController<BoardController> controller;
};

class BoundControllerTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Clearing comes before the flush, so that deletions it queues are carried out within the
        // same test.
        registry().clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(BoundControllerTest, ThePageTakesItsControllerAlongOnlyWhenItsBindingSaysSo) {
    enum class Held { byBinding, byBarePointer };
    struct Case {
        const char* name;
        Held held;
        AfterPage afterPage;
        bool replacedMeanwhile;  // another controller of the type was registered before the page went
        bool registeredAfter;    // the page's own controller, after the page went
    };
    const Case cases[] = {
        {"goes with the page", Held::byBinding, AfterPage::remove, false, false},
        {"kept after the page", Held::byBinding, AfterPage::keep, false, true},
        {"a successor is not the page's to end", Held::byBinding, AfterPage::remove, true, false},
        {"a bare pointer belongs to someone else", Held::byBarePointer, AfterPage::remove, false, true},
    };
    for (const Case& c : cases) {
        const RouteBinding binding = bindController<BoardController>(c.afterPage);
        // The binding returns the base type, yet it is the object registered as BoardController,
        // so the downcast in the bare-pointer branch below is valid.
        Controller* put = binding.put();
        ASSERT_EQ(put, registry().find<BoardController>()) << c.name;
        auto* page = c.held == Held::byBinding ? new BoardPage(BoundController<BoardController>(binding))
                                               : new BoardPage(static_cast<BoardController*>(put));
        EXPECT_EQ(page->controller.get(), put) << c.name;
        // Set only for the row that swaps controllers. That row is judged by the successor, the
        // others by registeredAfter.
        std::optional<QPointer<BoardController>> successor;
        if (c.replacedMeanwhile) {
            // A put() with one still registered would return that same controller, so the old one
            // has to be removed to get a real successor.
            registry().remove<BoardController>();
            successor = registry().put<BoardController>();
        }
        delete page;
        if (successor) {
            EXPECT_EQ(registry().find<BoardController>(), successor->data()) << c.name;
        } else {
            // The address in put is only compared, never followed, because the controller may have
            // been ended with the page. In the first row find() gives null, so the comparison is
            // false, as the row expects.
            EXPECT_EQ(registry().find<BoardController>() == put, c.registeredAfter) << c.name;
        }
        // Rows that keep their controller leave it registered, and the next row must start with
        // none.
        registry().clear();
    }
}

TEST_F(BoundControllerTest, AFirstFrameRebindTakesAControllerOnlyWhenNoneIsRegistered) {
    BoundController<BoardController> held(bindController<BoardController>());
    QPointer<BoardController> first = held.get();
    EXPECT_FALSE(held.rebind());
    EXPECT_EQ(held.get(), first.data());
    registry().remove<BoardController>();
    // No deferred deletes have been run since the removal, so rebind() has to succeed on the
    // missing registration without waiting for them.
    EXPECT_TRUE(held.rebind());
    // Checked apart from the next line, which two null pointers would satisfy.
    EXPECT_NE(held.get(), nullptr);
    EXPECT_EQ(held.get(), registry().find<BoardController>());
}

// The one held was deleted and someone else has put another since: the
// handle draws from that one but leaves it to its owner.
TEST_F(BoundControllerTest, ARebindAfterTheHeldOneWasDeletedBorrowsTheOneRegistered) {
    // Held in an optional so that the handle can be ended in the middle of the test.
    std::optional<BoundController<BoardController>> held(std::in_place, bindController<BoardController>());
    registry().remove<BoardController>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(held->get(), nullptr);
    BoardController* other = registry().put<BoardController>();
    EXPECT_TRUE(held->rebind());
    EXPECT_EQ(held->get(), other);
    EXPECT_FALSE(held->rebind()) << "it has one to draw from now";
    held.reset();
    EXPECT_EQ(registry().find<BoardController>(), other);
}

// The word tab and the training dialog opened from it: the tab's controller
// lives while either holds it, and the tab going drops only its own
// registration, never a newer tab's.
TEST_F(BoundControllerTest, ASharedControllerLivesWhileTheTabOrTheDialogHoldsIt) {
    std::optional<BoundController<BoardController>> tab(std::in_place, BoundController<BoardController>::freshShared());
    QPointer<BoardController> first = tab->get();
    // The dialog gets a share of its own, so the tab's end below takes away a holder but not the
    // last one.
    std::shared_ptr<BoardController> dialog = registry().findShared<BoardController>();
    ASSERT_EQ(dialog.get(), first.data());
    tab.reset();
    EXPECT_FALSE(registry().isRegistered<BoardController>());
    // Had the tab's end queued a deletion, this flush would carry it out and the next check would
    // fail.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(first) << "the dialog still holds it";

    tab.emplace(BoundController<BoardController>::freshShared());
    QPointer<BoardController> second = tab->get();
    // The dialog keeps the first one alive, so the second cannot have been given the same address
    // by chance.
    EXPECT_NE(second.data(), first.data());
    // This takes over the registration while the tab still holds its own controller, so the tab's
    // end below must leave the registry alone.
    std::optional<BoundController<BoardController>> newer(std::in_place, BoundController<BoardController>::freshShared());
    EXPECT_NE(newer->get(), second.data());
    tab.reset();
    EXPECT_EQ(registry().find<BoardController>(), newer->get()) << "a newer tab's stays registered";
    dialog.reset();
    newer.reset();
    EXPECT_FALSE(registry().isRegistered<BoardController>());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
}

TEST_F(BoundControllerTest, ARouteBoundToKeepLeavesItsControllerWhenLeft) {
    QWidget host;
    Router& router = Router::instance();
    const RouteBinding binding = bindController<BoardController>(AfterPage::keep);
    // The same binding goes to the route and into the page builder. The route's copy puts the
    // controller, and the page's copy wraps the one already there with the same keep rule.
    Route kept{QStringLiteral("/kept"),
               [binding](QWidget* parent) { return new BoardPage(BoundController<BoardController>(binding), parent); },
               binding};
    router.setRoutes({kept, Route{QStringLiteral("/other"), nullptr, std::nullopt}});
    router.setHost(&host);
    ASSERT_TRUE(router.offAllNamed(QStringLiteral("/kept")));
    auto* page = static_cast<BoardPage*>(router.currentPage());
    ASSERT_TRUE(page);
    BoardController* controller = registry().find<BoardController>();
    ASSERT_TRUE(controller);
    EXPECT_EQ(page->controller.get(), controller) << "the page receives what its binding put";
    ASSERT_TRUE(router.offAllNamed(QStringLiteral("/other")));
    // The page left behind is destroyed only here, and its handle with it. Checking earlier would
    // not show what the handle does when it ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(registry().find<BoardController>(), controller);
}

}
