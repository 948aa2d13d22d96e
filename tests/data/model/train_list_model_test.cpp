/*
 * Checks that trainsFromJson demands a list of objects, while Train::fromJson leaves mistyped
 * fields unset, and that a row's text form is its JSON encoding.
 */
#include "data/model/train_list_model.h"

#include "model_test_util.h"

using namespace model;
using namespace model::train_list_model;
using namespace model_test;

namespace {

TEST(Train, DecodesTheFixture) {
    const List<Train> trains = trainsFromJson(fixtureData("memberEnrollTrainList"));
    ASSERT_EQ(trains.size(), 3);
    // The number is kept as text, so its leading zero survives.
    EXPECT_EQ(trains[0]->no, q("012"));
    EXPECT_EQ(trains[0]->id, 4101);
    EXPECT_EQ(trains[0]->typeName, q("单选题,完形填空"));
    EXPECT_EQ(trains[0]->isAnswer, 1);
    EXPECT_EQ(trains[2]->stage, q("小学"));
}

TEST(Train, ReadingFailures) {
    runDecodeCases(
        {
            {"empty", "[]", std::nullopt},
            {"minimal", "[{}]", std::nullopt},
            {"null element", "[null]", "[0]"},
            {"number element", "[{}, 1]", "[1]"},
            {"not a list", "{}", ""},
            {"wrong kinds tolerated", R"([{"no": 12, "id": "4101", "ability": 1.5}])", std::nullopt},
        },
        [](const Json& j) { trainsFromJson(j); });
    // The mistyped fields come out unset, neither converted nor defaulted.
    const Train t = Train::fromJson(parse(R"({"no": 12, "id": "4101"})"));
    EXPECT_EQ(t.no, std::nullopt);
    EXPECT_EQ(t.id, std::nullopt);
}

TEST(Train, TextFormIsItsEncoding) {
    const Train t = Train::fromJson(fixtureData("memberEnrollTrainList")[1]);
    const Json encoded = t.toJson();
    EXPECT_EQ(Train::fromJson(encoded).toJson(), encoded);
    EXPECT_EQ(t.toString(), QString::fromStdString(encoded.dump()));
    // The prefix fixes the key order, which the comparisons above would not notice, as both of
    // their sides come from the same encoder.
    EXPECT_TRUE(t.toString().startsWith(q(R"({"no":"013","id":4102,)")));
}

}  // namespace
