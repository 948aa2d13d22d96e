// The rows of the home window (late_replies_cases.h): an action left by
// what lies outside its page, through the real routes in the host's view.

#include "../late_replies_cases.h"

namespace late_replies {

INSTANTIATE_TEST_SUITE_P(EachActionEachWay, HomeLateRepliesTest, ::testing::ValuesIn(homeCasesOf(HomeBinary::home)), homeCaseName);

}  // namespace late_replies
