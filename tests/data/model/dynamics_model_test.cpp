/*
 * Checks that follow-up entries decode from a plain array, fail at an indexed path, and encode
 * with a fixed key order.
 */
#include "data/model/dynamics_model.h"

#include "model_test_util.h"

using namespace model;
using namespace model::dynamics_model;
using namespace model_test;

namespace {

TEST(DynamicsResponse, DecodesTheFixture) {
    const auto d = DynamicsResponse::fromJson(fixtureData("followUpGet"));
    ASSERT_EQ(d.list.size(), 3);
    EXPECT_EQ(d.list[1]->name, q("陈晓东"));
    EXPECT_EQ(d.list[1]->type, q("到店面谈"));
    EXPECT_EQ(d.list[1]->updateTime, q("2025-02-22 10:05:00"));
}

TEST(DynamicsResponse, ReadingFailures) {
    // The result is the array itself, so paths begin with an index and not with a key. A null
    // result decodes without error, a null element does not.
    runDecodeCases(
        {
            {"null result", "null", std::nullopt},
            {"minimal element", "[{}]", std::nullopt},
            {"null element", "[null]", "[0]"},
            {"content number", R"([{"content": 1}])", "[0].content"},
            {"update_time list", R"([{"update_time": []}])", "[0].update_time"},
        },
        [](const Json& j) { DynamicsResponse::fromJson(j); });
}

TEST(DynamicsModel, EncodesInItsOwnOrderAndRoundTrips) {
    const DynamicsModel m = DynamicsModel::fromJson(fixtureData("followUpGet")[0]);
    const Json encoded = m.toJson();
    // Comparing dumps makes the key order part of the check. The expected text goes through parse
    // and dump first, so its spacing and line break do not matter.
    EXPECT_EQ(encoded.dump(), parse(R"({"type": "电话沟通", "name": "王丽", "content": "家长确认周六上午来上课",
                                        "update_time": "2025-03-01 16:20:00"})").dump());
    EXPECT_EQ(DynamicsModel::fromJson(encoded).toJson(), encoded);
    // Empty fields are written as null and not dropped.
    EXPECT_EQ(DynamicsModel{}.toJson().dump(), R"({"type":null,"name":null,"content":null,"update_time":null})");
}

}  // namespace
