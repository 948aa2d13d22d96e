// What the two owners' tests do not reach: the same text shown again gets a
// fresh time, and stop() leaves the text in place.
#include "login_fixture.h"
#include "pages/login/timed_error.h"

using namespace login_test;

namespace {

TEST(TimedErrorTest, TheSameTextShownAgainRestartsItsTime) {
    Observable<QString> text;
    TimedError error(text);
    EXPECT_EQ(error.timer().interval(), 3000);
    EXPECT_TRUE(error.timer().isSingleShot());
    error.setInterval(200);
    error.show(QStringLiteral("错误"));
    spin(120);
    error.show(QStringLiteral("错误"));
    spin(120);  // past the first showing's time
    EXPECT_EQ(text(), "错误");
    EXPECT_TRUE(waitUntil([&text] { return text().isEmpty(); }, 400));
}

TEST(TimedErrorTest, StopKeepsTheText) {
    Observable<QString> text;
    TimedError error(text);
    error.setInterval(50);
    error.show(QStringLiteral("错误"));
    error.stop();
    spin(100);
    EXPECT_EQ(text(), "错误");
    EXPECT_FALSE(error.timer().isActive());
}

}
