/*
 * Checks the record types read from one sign detail result: the member object and the lists under
 * enroll_list, result and sign_list. These models are tolerant, so a field of the wrong kind is
 * left empty and there is no table of error paths. The last test encodes each type again and
 * compares it with the fixture.
 */
#include "data/model/member_sign_detail_model.h"

#include "model_test_util.h"

using namespace model;
using namespace model::member_sign_detail_model;
using namespace model_test;

namespace {

TEST(MemberSignDetail, DecodesTheFixture) {
    const Json data = fixtureData("memberSignDetail");
    const Member m = Member::fromJson(data["member"]);
    EXPECT_EQ(m.id, 1001);
    EXPECT_EQ(m.gradeName, q("五年级"));
    EXPECT_EQ(m.staffName, q("王丽"));
    const auto enrolls = decode::objects<Enroll>(data["enroll_list"], "enroll_list");
    EXPECT_EQ(enrolls[0]->lessonName, q("Unit 3 At school"));
    const auto learns = decode::objects<Learn>(data["result"], "result");
    // Fatal, as the third entry is read by index below.
    ASSERT_EQ(learns.size(), 3);
    EXPECT_EQ(learns[0]->minute, 25);
    EXPECT_EQ(learns[2]->type, 3);
    const auto signs = decode::objects<SignDetail>(data["sign_list"], "sign_list");
    EXPECT_EQ(signs[0]->signoutTime, std::nullopt);
    EXPECT_EQ(signs[1]->signoutTime, q("11:05:12"));
}

TEST(MemberSignDetail, WrongKindsLeaveFieldsEmpty) {
    // Each field is judged alone: the quoted id, the real grade and the numeric mobile come out
    // empty, while the valid name beside them is kept.
    const Member m = Member::fromJson(parse(R"({"id": "1001", "grade": 5.0, "name": "李思源", "mobile": 138})"));
    EXPECT_EQ(m.id, std::nullopt);
    EXPECT_EQ(m.grade, std::nullopt);
    EXPECT_EQ(m.name, q("李思源"));
    EXPECT_EQ(m.mobile, std::nullopt);
    EXPECT_EQ(Learn::fromJson(parse(R"({"minute": "25"})")).minute, std::nullopt);
    // Even null in place of the object decodes, to a record without an id.
    EXPECT_EQ(SignDetail::fromJson(parse("null")).id, std::nullopt);
    EXPECT_EQ(Enroll::fromJson(parse(R"({"lecture": []})")).lecture, std::nullopt);
}

TEST(MemberSignDetail, EncodingsRoundTrip) {
    const Json data = fixtureData("memberSignDetail");
    EXPECT_EQ(Member::fromJson(data["member"]).toJson(), data["member"]);
    EXPECT_EQ(Enroll::fromJson(data["enroll_list"][0]).toJson(), data["enroll_list"][0]);
    EXPECT_EQ(Learn::fromJson(data["result"][0]).toJson(), data["result"][0]);
    EXPECT_EQ(SignDetail::fromJson(data["sign_list"][0]).toJson(), data["sign_list"][0]);
    // Unset fields keep their key with a null value, so even an empty member encodes at full size.
    EXPECT_EQ(Member{}.toJson().size(), 13u);
    EXPECT_TRUE(Member{}.toJson()["birthday"].is_null());
}

}  // namespace
