/*
 * Checks the decoding, preselection and encoding of a filter made of an ability number and four
 * option lists. Mistyped fields read as unset and null entries are skipped, while an entry that is
 * not an object fails with its path. preselectedGrade works on the decoded grade list and returns
 * an index into it.
 */
#include "data/model/train_filter_model.h"

#include "model_test_util.h"

using namespace model;
using namespace model::train_filter_model;
using namespace model_test;

namespace {

TEST(TrainFilterInfo, DecodesTheFixture) {
    const TrainFilterInfo f = TrainFilterInfo::fromJson(fixtureData("memberEnrollTrainFilter"));
    EXPECT_EQ(f.ability, 850);
    ASSERT_TRUE(f.grade && f.difficulty && f.tixingJunior && f.tixingSenior);
    EXPECT_EQ(f.grade->size(), 4);
    EXPECT_EQ(f.grade->at(1)->option, 1);
    EXPECT_EQ(f.difficulty->at(1)->name, q("正常"));
    EXPECT_EQ(f.difficulty->at(0)->ability, -100);
    EXPECT_FALSE(f.difficulty->at(0)->isSelect.has_value());
    EXPECT_EQ(f.tixingSenior->at(1)->name, q("七选五"));
    EXPECT_FALSE(f.tixingJunior->at(0)->isSelect.has_value());
}

TEST(TrainFilterInfo, ReadingFailures) {
    runDecodeCases(
        {
            {"empty object", "{}", std::nullopt},
            {"lists not lists", R"({"grade": {}, "difficulty": "x", "tixing_junior": 1})", std::nullopt},
            {"null grade skipped", R"({"grade": [null]})", std::nullopt},
            {"number grade", R"({"grade": [1]})", "grade[0]"},
            {"text difficulty", R"({"difficulty": [{}, "x"]})", "difficulty[1]"},
            {"bool junior", R"({"tixing_junior": [true]})", "tixing_junior[0]"},
            {"list senior", R"({"tixing_senior": [[]]})", "tixing_senior[0]"},
        },
        [](const Json& j) { TrainFilterInfo::fromJson(j); });
    // The table shows only that such input does not throw. Here the text "850" is seen to stay
    // unconverted, and a grade that is no list to be unset, not empty.
    const TrainFilterInfo f = TrainFilterInfo::fromJson(parse(R"({"ability": "850", "grade": {}})"));
    EXPECT_EQ(f.ability, std::nullopt);
    EXPECT_FALSE(f.grade);
}

TEST(TrainGrade, PreselectionTakesTheLastMarkedOrTheFirst) {
    // Returns the list by value, as the decoded object is gone after the statement. The text must
    // hold a grade list, or the dereference is undefined.
    const auto grades = [](const char* text) {
        return *TrainFilterInfo::fromJson(parse(text)).grade;
    };
    // Entries 1 and 3 are marked with option 1 and the later one wins, giving 3.
    EXPECT_EQ(preselectedGrade(grades(R"({"grade": [{"option": 0}, {"option": 1}, {}, {"option": 1}, {}]})")), 3);
    // The text "1" is not a mark, so the result falls back to index 0.
    EXPECT_EQ(preselectedGrade(grades(R"({"grade": [{"option": 0}, {}, {"option": "1"}]})")), 0);
    // With no grades the result is -1, which must not be used as an index.
    EXPECT_EQ(preselectedGrade({}), -1);
}

TEST(TrainFilterInfo, EncodingsRoundTrip) {
    const Json encoded = TrainFilterInfo::fromJson(fixtureData("memberEnrollTrainFilter")).toJson();
    EXPECT_EQ(TrainFilterInfo::fromJson(encoded).toJson(), encoded);
    EXPECT_EQ(TrainFilterInfo{}.toJson().dump(),
              R"({"grade":null,"ability":null,"difficulty":null,"tixing_junior":null,"tixing_senior":null})");
    const Grade custom{.id = 300, .name = q("300"), .option = 0};
    EXPECT_EQ(custom.toJson().dump(), R"({"id":300,"name":"300","option":0})");
    // Unlike the other unset fields, isSelect gets no key here.
    EXPECT_EQ(Difficulty{}.toJson().dump(), R"({"ability":null,"name":null,"desc":null})");
}

}  // namespace
