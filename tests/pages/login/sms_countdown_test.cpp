// What the two owners' tests do not reach: a restart while the countdown
// runs, the state it ends in, and stop() leaving the count alone.
#include "login_fixture.h"
#include "pages/login/sms_countdown.h"

using namespace login_test;

namespace {

// The order of the members matters: the timer works on the two observables, so it is declared
// last, to be built after them and destroyed before them.
struct Counted {
    Observable<int> countdown{0};
    Observable<bool> isCounting{false};
    SmsCountdown timer{countdown, isCounting};
};

TEST(SmsCountdownTest, ARestartWhileRunningCountsFromSixtyAgainAndEndsAtZeroStopped) {
    Counted c;
    c.timer.setTickMs(5);
    c.timer.start();
    // The count is 0 before the start, which would satisfy this too; the wait works because
    // start() sets 60 at once.
    ASSERT_TRUE(waitUntil([&c] { return c.countdown() <= 50; }));
    ASSERT_TRUE(c.isCounting());

    QList<int> shown;
    QObject context;
    // Leaves out values seen while not counting, so the final 0 does not enter the list.
    const auto record = [&c, &shown] {
        if (c.isCounting()) shown << c.countdown();
    };
    c.countdown.subscribe(&context, record);
    c.isCounting.subscribe(&context, record);
    c.timer.start();
    EXPECT_EQ(c.countdown(), 60);
    EXPECT_TRUE(c.isCounting());
    ASSERT_TRUE(waitUntil([&c] { return !c.isCounting(); }));
    QList<int> expected;
    for (int n = 60; n >= 1; --n) expected << n;
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(c.countdown(), 0);
    EXPECT_FALSE(c.timer.timer().isActive());
    // Six tick lengths, enough for a timer left running to show itself.
    spin(30);
    EXPECT_EQ(c.countdown(), 0) << "no tick after the end";
}

TEST(SmsCountdownTest, StopKeepsTheCountAndTheFlag) {
    Counted c;
    EXPECT_EQ(c.timer.timer().interval(), 1000);
    c.timer.setTickMs(5);
    c.timer.start();
    ASSERT_TRUE(waitUntil([&c] { return c.countdown() <= 58; }));
    c.timer.stop();
    const int left = c.countdown();
    spin(30);
    EXPECT_EQ(c.countdown(), left);
    // A stopped countdown still reads as counting; only running down to zero clears the flag.
    EXPECT_TRUE(c.isCounting());
    EXPECT_FALSE(c.timer.timer().isActive());
}

}
