/*
 * Checks how a slot for one overlay entry, and a keyed set of such slots, keep track of entries
 * living in a window's overlay layer. Being recorded and being mounted are separate states:
 * closing ends both, forgetting ends just the record, and replacing moves the record while the old
 * entry stays mounted. The slots also hand out their actions as callbacks, which may be called
 * after the slot itself is gone.
 */
#include "common/widget/overlay_layer.h"
#include "common/widget/overlay_slot.h"
#include "window_fixture.h"

#include <optional>

namespace {

class OverlaySlotTest : public WindowTest {
protected:
    // The entry is mounted in the window's layer straight away and recorded nowhere, so the test
    // has to remove it or hand it to a slot that will.
    OverlayEntry open() {
        return OverlayLayer::of(window.get())->insert(new OverlayEntryWidget([] { return QRect(10, 10, 50, 50); }));
    }
    // What a scrim tap does to the entry before it tells the owner.
    static void dropFromLayer(const OverlayEntry& entry) { entry.remove(); }
};

enum class Action { close, background, closeIfShown, replace };

TEST_F(OverlaySlotTest, EachActionLeavesTheEntryAndTheRecordAsTheProtocolSays) {
    struct Case {
        const char* name;
        bool shownBefore;
        Action action;
        bool entryShownAfter;
        bool recordedAfter;
    };
    // The last two columns are the mounted state of the first entry and whether the slot still
    // holds a record. For a replacement both are true, the record then being of the second entry.
    const Case cases[] = {
        {"close a shown entry", true, Action::close, false, false},
        {"close an entry the layer dropped", false, Action::close, false, false},
        {"background only forgets", true, Action::background, true, false},
        {"close-if-shown of a shown entry", true, Action::closeIfShown, false, false},
        {"close-if-shown keeps a dropped entry recorded", false, Action::closeIfShown, false, true},
        {"a new entry replaces without closing", true, Action::replace, true, true},
    };
    for (const Case& c : cases) {
        OverlaySlots keyed;
        OverlaySlot single;
        const OverlayEntry first = open();
        keyed.receive("k", first);
        // A bystander under another key, which must stay mounted whatever is done to "k".
        keyed.receive("other", open());
        // Both kinds of slot record the same entry, so in the close cases the second close meets
        // an entry that is already removed and must cope with it.
        single.receiver()(first);
        if (!c.shownBefore) dropFromLayer(first);

        std::optional<OverlayEntry> second;
        switch (c.action) {
        case Action::close:
            keyed.close("k");
            single.closer()();
            break;
        case Action::background:
            keyed.forgetter("k")();
            single.forgetter()();
            break;
        case Action::closeIfShown:
            // Returns whether it closed something; for a dropped entry it returns false and keeps
            // the record.
            EXPECT_EQ(keyed.closeIfShown("k"), c.shownBefore) << c.name;
            if (c.shownBefore) single.close();
            break;
        case Action::replace:
            second = open();
            keyed.receiver("k")(*second);
            single.receive(*second);
            break;
        }

        EXPECT_EQ(first.mounted(), c.entryShownAfter) << c.name;
        EXPECT_EQ(keyed.contains("k"), c.recordedAfter) << c.name;
        EXPECT_TRUE(keyed.entry("other").mounted()) << c.name << ": another key is untouched";
        // The single slot has no close-if-shown; the table's case of it runs a plain close.
        if (c.action != Action::closeIfShown || c.shownBefore) EXPECT_EQ(!single.isNull(), c.recordedAfter) << c.name;
        if (second) {
            EXPECT_EQ(keyed.entry("k"), *second) << c.name;
            EXPECT_EQ(single.entry(), *second) << c.name;
        }
        keyed.closeAll();
        single.close();
        // Forgotten or replaced entries are no longer closed by a slot, so they are removed by
        // hand. Removing one twice is harmless here, and the empty layer gives the next case a
        // clean start.
        first.remove();
        if (second) second->remove();
        EXPECT_TRUE(OverlayLayer::of(window.get())->entries().isEmpty()) << c.name;
    }
}

TEST_F(OverlaySlotTest, AnOlderEntryDoesNotForgetTheOneThatReplacedIt) {
    OverlaySlots keyed;
    const OverlayEntry older = open();
    const OverlayEntry newer = open();
    keyed.receive("toast", newer);
    // Forgetting with an entry takes effect just when that entry is the recorded one, so a late
    // end of the older toast cannot wipe out the newer one.
    keyed.forget("toast", older);
    EXPECT_EQ(keyed.entry("toast"), newer);
    keyed.forget("toast", newer);
    EXPECT_FALSE(keyed.contains("toast"));
    older.remove();
    newer.remove();
}

TEST_F(OverlaySlotTest, ActionsThatOutliveTheirSlotDoNothingAndRemoveAnEntryHandedLate) {
    std::function<void(OverlayEntry)> receive;
    std::function<void()> close;
    std::function<void(OverlayEntry)> receiveKeyed;
    std::function<void()> forgetKeyed;
    const OverlayEntry kept = open();
    {
        // The inner block destroys both slots while the callbacks taken from them live on.
        OverlaySlot single;
        OverlaySlots keyed;
        receive = single.receiver();
        close = single.closer();
        receiveKeyed = keyed.receiver("k");
        forgetKeyed = keyed.forgetter("k");
        single.receive(kept);
    }
    close();
    forgetKeyed();
    EXPECT_TRUE(kept.mounted()) << "the slot went without closing what it held";
    const OverlayEntry late = open();
    const OverlayEntry lateKeyed = open();
    // With no slot left to record it, an entry handed over now could not be closed by its owner
    // later, so the callback removes it at once.
    receive(late);
    receiveKeyed(lateKeyed);
    EXPECT_FALSE(late.mounted());
    EXPECT_FALSE(lateKeyed.mounted());
    kept.remove();
}

}
