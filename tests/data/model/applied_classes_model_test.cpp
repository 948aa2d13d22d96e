/*
 * Checks how a list of enrolled classes is read from JSON and written back. Reading is strict
 * about kinds: a wrong one fails with the path to the offending value, while an absent field just
 * stays empty. Writing leaves out the id, so a round trip is compared by its encoding.
 */
#include "data/model/applied_classes_model.h"

#include "model_test_util.h"

using namespace model;
using namespace model::applied_classes_model;
using namespace model_test;

namespace {

TEST(AppliedClassesModelData, DecodesTheFixture) {
    const auto d = AppliedClassesModelData::fromJson(fixtureData("memberEnrollList"));
    ASSERT_EQ(d.list.size(), 3);
    const AppliedClassesModel& first = *d.list[0];
    EXPECT_EQ(first.id, 5001);
    EXPECT_EQ(first.name, q("五年级英语同步精讲"));
    EXPECT_EQ(first.scheduleNo, 24);
    EXPECT_EQ(first.signNo, 15);
    EXPECT_EQ(first.trial, 0);
    EXPECT_EQ(d.list[2]->type, q("退费"));
}

// The third column is the path the failure must name, and nullopt means that reading succeeds. An
// empty path points at the result itself. A count of 2.0 is refused although it is whole.
TEST(AppliedClassesModelData, ReadingFailures) {
    runDecodeCases(
        {
            {"null result", "null", std::nullopt},
            {"empty", "[]", std::nullopt},
            {"minimal element", "[{}]", std::nullopt},
            {"null element", "[{}, null]", "[1]"},
            {"text element", R"(["x"])", "[0]"},
            {"object result", "{}", ""},
            {"schedule_no real", R"([{"schedule_no": 2.0}])", "[0].schedule_no"},
            {"trial bool", R"([{"trial": true}])", "[0].trial"},
            {"name number", R"([{"name": 1}])", "[0].name"},
        },
        [](const Json& j) { AppliedClassesModelData::fromJson(j); });
    EXPECT_TRUE(AppliedClassesModelData::fromJson(Json()).list.isEmpty());
}

TEST(AppliedClassesModel, MissingCountStaysEmpty) {
    // Empty rather than 0, so an unknown count can be told from a real zero.
    EXPECT_EQ(AppliedClassesModel::fromJson(parse(R"({"id": 1})")).scheduleNo, std::nullopt);
}

TEST(AppliedClassesModel, EncodingLeavesOutTheIdAndRoundTrips) {
    const AppliedClassesModel m = AppliedClassesModel::fromJson(fixtureData("memberEnrollList")[0]);
    const Json encoded = m.toJson();
    EXPECT_FALSE(encoded.contains("id"));
    std::vector<std::string> keys;
    for (const auto& [k, v] : encoded.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"pay_time", "name", "subject_id", "grade_id", "type_id", "schedule_no",
                                              "sign_no", "type", "begin_date", "end_date", "trial"}));
    const AppliedClassesModel back = AppliedClassesModel::fromJson(encoded);
    EXPECT_EQ(back.id, std::nullopt);
    EXPECT_EQ(back.toJson(), encoded);
    // An unset field keeps its key and is written as null.
    EXPECT_EQ(AppliedClassesModel{}.toJson()["name"], Json());
}

}  // namespace
