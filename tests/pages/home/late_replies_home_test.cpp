// The rows of the home window (late_replies_cases.h): an action left by
// what lies outside its page, through the real routes in the host's view.

#include "../late_replies_cases.h"

namespace late_replies {

std::vector<HomeCase> homeWindowCases() {
    std::vector<HomeCase> out;
    for (const HomeCase& c : kHomeCases)
        if (!isStaffCase(c)) out.push_back(c);
    return out;
}

INSTANTIATE_TEST_SUITE_P(EachActionEachWay, HomeLateRepliesTest, ::testing::ValuesIn(homeWindowCases()),
                         [](const ::testing::TestParamInfo<HomeCase>& info) {
                             return std::string(info.param.func) + "_" + nameOf(info.param.way) + info.param.screen;
                         });

}  // namespace late_replies
