/*
 * Checks the models of the sign-in list: the statistic, the signs, the cached entries and the
 * print requests. Wrong kinds leave a field empty instead of throwing. Sign and MemberPrint also
 * carry view state, such as isSelectAll, cacheData and isSelected, which lives in memory and must
 * stay out of toJson.
 */
#include "data/model/member_sign_list_model.h"

#include "model_test_util.h"

using namespace model;
using namespace model::member_sign_list_model;
using namespace model_test;

namespace {

TEST(MemberSignList, DecodesTheFixture) {
    const Json data = fixtureData("memberSignList");
    const Statistic s = Statistic::fromJson(data["statistic"]);
    EXPECT_EQ(s.enrollCount, 9);
    EXPECT_EQ(s.signCount, 3);
    EXPECT_EQ(s.memberCount, 68);
    const List<Sign> signs = decode::objects<Sign>(data["sign"], "sign");
    // Fatal, because entries up to the third are read by index.
    ASSERT_EQ(signs.size(), 3);
    EXPECT_EQ(signs[0]->memberId, 1001);
    EXPECT_EQ(signs[0]->signInTime, q("08:52:10"));
    EXPECT_EQ(signs[0]->signOutTime, std::nullopt);
    EXPECT_EQ(signs[0]->isSign, 1);
    EXPECT_EQ(signs[2]->trial, 1);
    EXPECT_EQ(decode::objects<Sign>(data["no_sign"], "no_sign")[0]->enrollTime, q("14:30:00"));
    const List<CacheData> cache = decode::objects<CacheData>(data["cache_data"], "cache_data");
    EXPECT_EQ(cache[1]->type, 2);
    EXPECT_EQ(cache[2]->contentAll, q("今日完成单词测试2次，学习92分钟"));
    // The refresh data is the array itself, so there is no key to put in front of the index.
    EXPECT_EQ(decode::objects<CacheData>(fixtureData("memberSignRefresh"), "")[0]->timeDiff, 45);
}

TEST(MemberSignList, PrintRequestsOfTheFixtures) {
    for (const char* func : {"memberSignPrintList", "PrintList"}) {
        SCOPED_TRACE(func);
        for (const Json& group : fixtureData(func)) {
            const List<MemberPrint> items = decode::objects<MemberPrint>(group["items"], "items");
            // Without this an empty group would pass, as the loop below would have nothing to
            // check.
            ASSERT_FALSE(items.isEmpty());
            for (const auto& p : items) {
                EXPECT_TRUE(p->id && p->memberId && p->name);
                EXPECT_TRUE(p->pdf->startsWith(q("http://127.0.0.1:8765/files/")));
                EXPECT_TRUE(p->pdf->endsWith(q(".pdf")));
                EXPECT_FALSE(p->isSelected);
            }
        }
    }
}

TEST(MemberSignList, WrongKindsLeaveFieldsEmpty) {
    // The quoted ids, the numeric name and the real trial each empty their own field. enroll is a
    // proper int and survives, so one bad field does not spoil the record.
    const Sign s = Sign::fromJson(parse(R"({"member_id": "1001", "is_sign": "1", "name": 3, "trial": 1.0, "enroll": 1})"));
    EXPECT_EQ(s.memberId, std::nullopt);
    EXPECT_EQ(s.isSign, std::nullopt);
    EXPECT_EQ(s.name, std::nullopt);
    EXPECT_EQ(s.trial, std::nullopt);
    EXPECT_EQ(s.enroll, 1);
    const Statistic empty = Statistic::fromJson(parse("{}"));
    EXPECT_FALSE(empty.enrollCount || empty.signCount || empty.memberCount);
    const MemberPrint noPdf = MemberPrint::fromJson(parse(R"({"id": 1})"));
    EXPECT_EQ(noPdf.pdf, std::nullopt);
    // An array in place of the object is no error either; the lookups simply find nothing.
    EXPECT_EQ(CacheData::fromJson(parse("[1, 2]")).memberId, std::nullopt);
}

TEST(Sign, NamedConstructionAndViewState) {
    // Naming a member this way needs Sign to stay an aggregate, so adding a constructor to it
    // would break this line.
    const Sign s{.memberId = 1005};
    EXPECT_EQ(s.memberId, 1005);
    EXPECT_EQ(s.name, std::nullopt);
    EXPECT_FALSE(s.cacheData);
    // Starts true, in contrast to isSelected of MemberPrint, which is false after decoding.
    EXPECT_TRUE(s.isSelectAll);
    EXPECT_TRUE(s.printKey.isNull());
}

TEST(MemberSignList, EncodingsRoundTripWithoutViewState) {
    const Json data = fixtureData("memberSignList");
    Sign s = Sign::fromJson(data["sign"][0]);
    // Both view fields are moved off their defaults, so the key count below would reveal either
    // one being written.
    s.isSelectAll = false;
    s.cacheData = std::make_shared<CacheData>(CacheData::fromJson(data["cache_data"][0]));
    const Json encoded = s.toJson();
    EXPECT_EQ(encoded.size(), 10u);
    // Pins the start of the key order: begin gives the first key.
    EXPECT_EQ(encoded.begin().key(), "member_id");
    EXPECT_TRUE(encoded["signout_time"].is_null());
    EXPECT_EQ(Sign::fromJson(encoded).toJson(), encoded);
    const Json cache = CacheData::fromJson(data["cache_data"][1]).toJson();
    EXPECT_EQ(cache, data["cache_data"][1]);
    const Json print = fixtureData("memberSignPrintList")[0]["items"][0];
    MemberPrint p = MemberPrint::fromJson(print);
    // Selected before encoding, so equality with the untouched fixture shows that the flag is
    // dropped.
    p.isSelected = true;
    EXPECT_EQ(p.toJson(), print);
    EXPECT_EQ(Statistic::fromJson(data["statistic"]).toJson(), data["statistic"]);
}

}  // namespace
