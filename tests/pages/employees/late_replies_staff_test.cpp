// The home window's rows of the staff page (late_replies_cases.h): a save
// or a delete left by what lies outside the page.

#include "../late_replies_cases.h"

namespace late_replies {

INSTANTIATE_TEST_SUITE_P(StaffPageEachWay, HomeLateRepliesTest, ::testing::ValuesIn(homeCasesOf(HomeBinary::staff)), homeCaseName);

}  // namespace late_replies
