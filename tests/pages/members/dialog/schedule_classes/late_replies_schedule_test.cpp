// The home window's rows of the schedule panel (late_replies_cases.h): a
// schedule saved and left by what lies outside its page.

#include "../../../late_replies_cases.h"

namespace late_replies {

INSTANTIATE_TEST_SUITE_P(SchedulePanelEachWay, HomeLateRepliesTest, ::testing::ValuesIn(homeCasesOf(HomeBinary::schedule)),
                         homeCaseName);

}  // namespace late_replies
