// The rows of the home window (late_replies_cases.h): an action left by
// what lies outside its page, through the real routes in the host's view.

#include "../late_replies_cases.h"

namespace late_replies {

TEST_P(HomeLateRepliesTest, ALateReplyOpensNothingAndChangesNothingOfWhereTheUserWent) {
    const HomeCase& c = GetParam();
    c.start(*this);
    if (HasFatalFailure()) return;
    if (c.moveOn) c.moveOn(*this, c.way);
    else moveOn(c.way);
    if (HasFatalFailure()) return;
    ASSERT_LT(heldSince.elapsed(), kHeldMs - 300) << "the reply came before the user moved on";
    ASSERT_TRUE(sent(c.func) >= 1 || agent().isInFlight(QString::fromUtf8(c.func))) << "the action was sent";
    const QStringList left = shownNow();
    const std::vector<std::string> loads = {"memberList",     "memberGet",        "memberOrderList",
                                            "memberEnrollWordList", "staffList", "memberSignList",
                                            "storeDetails",   "memberEnrollList", "memberEnrollTrainList",
                                            "followUpGet"};
    std::map<std::string, int> before;
    for (const std::string& func : loads) before[func] = sent(func);

    ToastsSeen toasts;
    toasts.untilAnswered(c.func, heldSince,
                         [this]() -> OverlayLayer* { return host.view ? OverlayLayer::of(host.view.get()) : nullptr; });
    waitIdle();
    EXPECT_EQ(shownNow(), left) << "what shows once the reply came";
    // The page the action belonged to went, with the window or the store:
    // there is no view left to tell it over.
    EXPECT_EQ(toasts.texts, QStringList()) << "the toasts the reply showed";
    if (c.after) c.after(*this);
    // The page the user went to is of the next store, or the user left:
    // what the reply would reload belongs to a flow that has ended. Another
    // page of the same store may show what was saved when it loads.
    if (c.way != Way::railPage)
        for (const std::string& func : loads) EXPECT_EQ(sent(func), before[func]) << func << " sent after the reply";
    // The window taken down after a logout, with whatever the reply left.
    host.view.reset();
    settle();
}

INSTANTIATE_TEST_SUITE_P(EachActionEachWay, HomeLateRepliesTest, ::testing::ValuesIn(kHomeCases),
                         [](const ::testing::TestParamInfo<HomeCase>& info) {
                             return std::string(info.param.func) + "_" + nameOf(info.param.way) + info.param.screen;
                         });

}  // namespace late_replies
