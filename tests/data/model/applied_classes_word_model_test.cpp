/*
 * Checks the reading and writing of word enrolments, which nest packages, lists and study plans
 * several levels deep. Scalars of the wrong kind are tolerated and read as empty, but a list
 * element that is neither an object nor null fails with its full path. Writing puts unset fields
 * out as null in a fixed key order, which the last test compares literally.
 */
#include "data/model/applied_classes_word_model.h"

#include "model_test_util.h"

using namespace model;
using namespace model::applied_classes_word_model;
using namespace model_test;

namespace {

TEST(AppliedClassesWordModelData, DecodesTheFixture) {
    const auto d = AppliedClassesWordModelData::fromJson(fixtureData("memberEnrollWordList"));
    ASSERT_EQ(d.list.size(), 2);
    const MemberEnrollWordData& e = *d.list[0];
    EXPECT_EQ(e.id, 6001);
    EXPECT_EQ(e.pnames, q("小学核心词汇,新概念英语一册"));
    EXPECT_EQ(e.total, 2000);
    // The refund time is kept as raw JSON, so null, text and a number pass through unchanged.
    EXPECT_TRUE(e.refundTime.is_null());
    ASSERT_TRUE(e.packages);
    ASSERT_EQ(e.packages->size(), 2);
    const Packages& p = *e.packages->at(0);
    EXPECT_EQ(p.id, 8101);
    EXPECT_EQ(p.orderId, 6001);
    EXPECT_EQ(p.testStatus, 1);
    EXPECT_EQ(p.xueAnWillCount, 12);
    ASSERT_TRUE(p.list && p.xuean);
    EXPECT_EQ(p.list->at(0)->info->at(1)->url, q("http://127.0.0.1:8765/files/unit1_exercise2.pdf"));
    EXPECT_EQ(p.xuean->at(2)->status, 0);
    EXPECT_EQ(d.list[1]->refundTime, Json("2024-05-20 16:45:00"));
    // A null list of the service gives no list.
    EXPECT_FALSE(d.list[1]->packages->at(0)->list);
    // View state starts as documented.
    EXPECT_FALSE(p.isSelect);
    EXPECT_EQ(p.tabIndex, 0);
}

TEST(AppliedClassesWordModelData, ReadingFailures) {
    // Null is an error as an element of the result but is skipped inside the nested lists. Paths
    // count positions in the input: in the info list the skipped null is 0, so the bad value is
    // reported at 1.
    runDecodeCases(
        {
            {"null result", "null", std::nullopt},
            {"minimal element", "[{}]", std::nullopt},
            {"null element of the result", "[null]", "[0]"},
            {"packages object", R"([{"packages": {"id": 1}}])", std::nullopt},
            {"null package skipped", R"([{"packages": [null, {}]}])", std::nullopt},
            {"number package", R"([{"packages": [{}, 3]}])", "[0].packages[1]"},
            {"text in xuean", R"([{"packages": [{"xuean": ["a"]}]}])", "[0].packages[0].xuean[0]"},
            {"number in list", R"([{"packages": [{"list": [1]}]}])", "[0].packages[0].list[0]"},
            {"number in info", R"([{"packages": [{"list": [{"info": [null, true]}]}]}])",
             "[0].packages[0].list[0].info[1]"},
            {"wrong kinds are tolerated", R"([{"id": "x", "total": 1.5, "pnames": 3, "trial": "1"}])", std::nullopt},
        },
        [](const Json& j) { AppliedClassesWordModelData::fromJson(j); });
}

TEST(Packages, TolerantReads) {
    // The text "1" is not converted to a number, and an object where a list belongs gives no list.
    const Packages p = Packages::fromJson(parse(R"({"packages": 1, "refund_time": 1712345678, "test_status": "1", "list": {}})"));
    EXPECT_EQ(p.testStatus, std::nullopt);
    EXPECT_EQ(p.refundTime, Json(1712345678));
    EXPECT_FALSE(p.list);
    const Packages nulls = Packages::fromJson(parse(R"({"xuean": [null, {"no": "01"}, null]})"));
    ASSERT_TRUE(nulls.xuean);
    // Only the middle one of three entries survives, so positions in the decoded list can differ
    // from those in the input.
    ASSERT_EQ(nulls.xuean->size(), 1);
    EXPECT_EQ(nulls.xuean->at(0)->no, q("01"));
}

TEST(Packages, DesignatedConstructionLeavesTheRestEmpty) {
    // Designated initializers must follow the order in which the fields are declared, so
    // reordering the fields of Packages can break code like this.
    const Packages p{.id = 8101, .name = q("小学核心词汇")};
    EXPECT_EQ(p.total, std::nullopt);
    EXPECT_FALSE(p.xuean);
    EXPECT_TRUE(p.refundTime.is_null());
}

TEST(WordModels, EncodingsRoundTripAndKeepKeyOrder) {
    const Json data = fixtureData("memberEnrollWordList");
    for (const Json& element : data) {
        const Json encoded = MemberEnrollWordData::fromJson(element).toJson();
        // Compared with the first encoding, not with the service's data, because tolerant reading
        // may already have dropped or emptied parts of that.
        EXPECT_EQ(MemberEnrollWordData::fromJson(encoded).toJson(), encoded);
    }
    const Json package = Packages::fromJson(data[0]["packages"][0]).toJson();
    std::vector<std::string> keys;
    for (const auto& [k, v] : package.items()) keys.push_back(k);
    // Checked before the positions are read, since 15 to 17 exist only with 18 keys.
    ASSERT_EQ(keys.size(), 18u);
    EXPECT_EQ(keys[15], "list");
    EXPECT_EQ(keys[16], "xuean");
    EXPECT_EQ(keys[17], "xuean_will_count");
    // Comparing the dumped text pins the key order as well as the nulls, which comparing the
    // values as JSON might not.
    EXPECT_EQ(Plan{}.toJson().dump(), R"({"no":null,"day":null,"name":null,"words":null,"status":null,"url":null})");
    EXPECT_EQ(Info{}.toJson().dump(), R"({"name":null,"words":null,"url":null,"cname":null,"day":null})");
    EXPECT_EQ(WordsInfo{}.toJson().dump(), R"({"id":null,"name":null,"info":null})");
}

}  // namespace
