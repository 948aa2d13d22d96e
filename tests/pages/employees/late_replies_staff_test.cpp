// The home window's rows of the staff page (late_replies_cases.h): a save
// or a delete left by what lies outside the page.

#include "../late_replies_cases.h"

namespace late_replies {

std::vector<HomeCase> staffPageCases() {
    std::vector<HomeCase> out;
    for (const HomeCase& c : kHomeCases)
        if (isStaffCase(c)) out.push_back(c);
    return out;
}

INSTANTIATE_TEST_SUITE_P(StaffPageEachWay, HomeLateRepliesTest, ::testing::ValuesIn(staffPageCases()),
                         [](const ::testing::TestParamInfo<HomeCase>& info) {
                             return std::string(info.param.func) + "_" + nameOf(info.param.way) + info.param.screen;
                         });

}  // namespace late_replies
