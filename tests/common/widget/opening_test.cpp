// The one place a callback of an opening is told live from late: while the
// opening is open its live part runs; once it ended, its late part; once
// what it cannot outlive went, neither. Each way an opening ends, and what a
// close removes.

#include "common/widget/opening.h"
#include "common/widget/overlay_layer.h"
#include "window_fixture.h"

#include <QCoreApplication>
#include <QPointer>
#include <functional>
#include <memory>

namespace {

class OpeningTest : public WindowTest {
protected:
    OverlayEntry open() {
        return OverlayLayer::of(window.get())->insert(new OverlayEntryWidget([] { return QRect(10, 10, 50, 50); }));
    }
    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
};

enum class Ending { none, close, entryRemoved, outerEnded, parentGone, widgetHidden };
enum class Ran { live, late, nothing };

TEST_F(OpeningTest, ACallbackRunsLiveWhileOpenLateOnceEndedAndNothingOnceItsParentWent) {
    struct Case {
        const char* name;
        Ending ending;
        Ran ran;
    };
    const Case cases[] = {
        {"open", Ending::none, Ran::live},
        {"closed", Ending::close, Ran::late},
        {"its entry removed by another", Ending::entryRemoved, Ran::late},
        {"the opening it was made within ended", Ending::outerEnded, Ran::late},
        {"its widget hidden", Ending::widgetHidden, Ran::late},
        // A page gone takes its late answers with it.
        {"its parent deleted", Ending::parentGone, Ran::nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* area = new QWidget(window.get());
        area->show();
        auto* outer = new Opening(area);
        Opening* opening = c.ending == Ending::widgetHidden ? Opening::whileShown(area, outer) : new Opening(area, outer);
        const OverlayEntry entry = open();
        if (c.ending != Ending::widgetHidden) opening->own(entry);
        Ran ran = Ran::nothing;
        const auto callback = Opening::reply<int>(
            opening, [&](int) { ran = Ran::live; }, [&](int) { ran = Ran::late; });
        switch (c.ending) {
        case Ending::none: break;
        case Ending::close: opening->close(); break;
        case Ending::entryRemoved: entry.remove(); break;
        case Ending::outerEnded: outer->close(); break;
        case Ending::parentGone: delete area; area = nullptr; break;
        case Ending::widgetHidden: area->hide(); break;
        }
        // Later than the deletion of what went.
        settle();
        callback(1);
        EXPECT_EQ(int(ran), int(c.ran));
        entry.remove();
        delete area;
        settle();
    }
}

// A close after a newer opening took the same place removes only its own
// entry, and an opening of no entry ends at once.
TEST_F(OpeningTest, ACloseRemovesOnlyItsOwnEntry) {
    auto* older = new Opening(window.get());
    const OverlayEntry first = open();
    older->own(first);
    auto* newer = new Opening(window.get());
    const OverlayEntry second = open();
    newer->own(second);
    older->close();
    older->close();
    EXPECT_FALSE(first.mounted());
    EXPECT_TRUE(second.mounted());
    EXPECT_TRUE(newer->isOpen());
    newer->close();
    EXPECT_FALSE(second.mounted());

    auto* none = new Opening(window.get());
    none->own(OverlayEntry());
    EXPECT_FALSE(none->isOpen());
    settle();
    EXPECT_TRUE(OverlayLayer::of(window.get())->entries().isEmpty());
}

}  // namespace

// While a window's session runs, an opening whose parent went stays only as
// long as an answer can still come to it: a callback made for it, or a call
// made for it, still held. The last one dropped, it goes; the session's end
// takes the rest.
TEST_F(OpeningTest, TheWindowsSessionKeepsAnOpeningOnlyWhileAnAnswerCanStillCome) {
    enum class Held { nothing, callback, call };
    struct Case {
        const char* name;
        Held held;
        bool keptWhileHeld;
    };
    const Case cases[] = {
        {"nothing can answer it", Held::nothing, false},
        {"a callback made by reply is held", Held::callback, true},
        {"a call made for it is on its way", Held::call, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto keeper = std::make_unique<OpeningKeeper>();
        auto* area = new QWidget(window.get());
        QPointer<Opening> opening = new Opening(area);
        Ran ran = Ran::nothing;
        std::function<void(int)> callback;
        std::shared_ptr<void> call;
        if (c.held == Held::callback)
            callback = Opening::reply<int>(
                opening, [&](int) { ran = Ran::live; }, [&](int) { ran = Ran::late; });
        if (c.held == Held::call) call = opening->holdWhileCalled();
        delete area;
        settle();
        EXPECT_EQ(!opening.isNull(), c.keptWhileHeld);
        if (callback) {
            callback(1);
            EXPECT_EQ(int(ran), int(Ran::late)) << "kept for its late part";
        }
        callback = nullptr;
        call.reset();
        settle();
        EXPECT_TRUE(opening.isNull()) << "gone with the last thing that could answer it";
    }
    // The session's end takes an opening still held.
    auto keeper = std::make_unique<OpeningKeeper>();
    auto* area = new QWidget(window.get());
    QPointer<Opening> opening = new Opening(area);
    std::shared_ptr<void> call = opening->holdWhileCalled();
    delete area;
    settle();
    ASSERT_FALSE(opening.isNull());
    keeper.reset();
    EXPECT_TRUE(opening.isNull());
    call.reset();
}
