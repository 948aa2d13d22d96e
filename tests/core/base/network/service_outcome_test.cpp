#include "core/base/network/service_outcome.h"

#include "core/base/json.h"

#include <gtest/gtest.h>

namespace {

TEST(ServiceOutcomeTest, ReadsErrnoAndErrmsgAlike) {
    struct Case {
        const char* name;
        Json outcome;
        bool error;
        bool failed;
        std::optional<QString> text;
    };
    const std::vector<Case> cases{
        {"refusal with text", Json{{"errno", 3}, {"errmsg", "学员已排课"}}, true, true, QStringLiteral("学员已排课")},
        {"errno 0 is an error map, yet no failure", Json{{"errno", 0}, {"errmsg", ""}}, true, false, QString()},
        {"errno 0 as a real", Json{{"errno", 0.0}}, true, false, std::nullopt},
        {"errno 0 as text fails", Json{{"errno", "0"}}, true, true, std::nullopt},
        {"errmsg null", Json{{"errno", -1}, {"errmsg", nullptr}}, true, true, std::nullopt},
        {"errmsg not text", Json{{"errno", 1}, {"errmsg", Json{{"a", 1}}}}, true, true, std::nullopt},
        {"result without errno", Json{{"errmsg", "x"}, {"list", Json::array()}}, false, false, QStringLiteral("x")},
        {"a list", Json::array({"errno"}), false, false, std::nullopt},
        {"null", Json(), false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isErrorOutcome(c.outcome), c.error) << c.name;
        EXPECT_EQ(isFailedOutcome(c.outcome), c.failed) << c.name;
        EXPECT_EQ(errorTextOf(c.outcome), c.text) << c.name;
    }
}

TEST(ServiceOutcomeTest, MessageIsTheValueItselfWhateverItHolds) {
    const Json outcome{{"errno", 1}, {"errmsg", Json::array({1, 2})}};
    ASSERT_NE(errorMessageOf(outcome), nullptr);
    EXPECT_EQ(*errorMessageOf(outcome), Json::array({1, 2}));
    EXPECT_EQ(errorMessageOf(Json{{"errno", 1}, {"errmsg", nullptr}}), nullptr);
    EXPECT_EQ(errorMessageOf(Json("errmsg")), nullptr);
}

}  // namespace
