/*
 * Checks how schedule rows are decoded from the fixture and from small hand-written JSON, which
 * inputs are rejected and at which key path, and how a row is encoded again. The last test carries
 * an encoded row on into AppliedClassesModel, so the keys one model writes must stay readable by
 * the other.
 */
#include "data/model/applied_classes_model.h"
#include "data/model/arrange_response_model.h"

#include "model_test_util.h"

using namespace model;
using namespace model::arrange_response_model;
using namespace model_test;

namespace {

TEST(ArrangeScheduleData, DecodesTheFixture) {
    const ArrangeScheduleData d = ArrangeScheduleData::fromJson(fixtureData("memberScheduleList"));
    EXPECT_EQ(d.total, 4);
    EXPECT_EQ(d.totalPage, 1);
    // A fatal check, because the row below is taken by index and would be out of range in a
    // shorter list.
    ASSERT_EQ(d.list.size(), 4);
    const ScheduleItem& row = *d.list[1];
    EXPECT_EQ(row.id, 5002);
    EXPECT_EQ(row.member, q("李思源"));
    EXPECT_EQ(row.memberId, 1001);
    EXPECT_EQ(row.trial, 1);
    EXPECT_EQ(row.typeId, 1);
    EXPECT_FALSE(row.isSelect);
}

TEST(ArrangeScheduleData, ReadingFailures) {
    // An absent or null schedule_no passes, but a value of the wrong kind fails. Indexes in a path
    // start at zero, so a bad sign_no in the second row is reported at list[1].sign_no.
    runDecodeCases(
        {
            {"empty object", "{}", std::nullopt},
            {"null list", R"({"list": null})", std::nullopt},
            {"total text", R"({"total": "4"})", "total"},
            {"total_page real", R"({"total_page": 1.0})", "total_page"},
            {"list object", R"({"list": {}})", "list"},
            {"null row", R"({"list": [null]})", "list[0]"},
            {"row id text", R"({"list": [{"id": "5001"}]})", "list[0].id"},
            {"schedule_no null", R"({"list": [{"schedule_no": null}]})", std::nullopt},
            {"sign_no text", R"({"list": [{}, {"sign_no": "1"}]})", "list[1].sign_no"},
            {"trial bool", R"({"list": [{"trial": false}]})", "list[0].trial"},
            {"member number", R"({"list": [{"member": 1}]})", "list[0].member"},
        },
        [](const Json& j) { ArrangeScheduleData::fromJson(j); });
    const ArrangeScheduleData empty = ArrangeScheduleData::fromJson(parse("{}"));
    EXPECT_EQ(empty.total, 0);
    // An absent page count reads as 1, not 0, so an empty result still has one page.
    EXPECT_EQ(empty.totalPage, 1);
    EXPECT_TRUE(empty.list.isEmpty());
}

TEST(ScheduleItem, MissingCountsAreZero) {
    const ScheduleItem row = ScheduleItem::fromJson(parse(R"({"id": 9})"));
    EXPECT_EQ(row.scheduleNo, 0);
    EXPECT_EQ(row.signNo, 0);
    EXPECT_EQ(row.trial, 0);
}

TEST(ScheduleItem, EncodingWritesFifteenKeysAndBecomesAnEnrolment) {
    ScheduleItem row = ScheduleItem::fromJson(fixtureData("memberScheduleList")["list"][2]);
    // Set so that the key list below also shows that the selection stays out of the encoding.
    row.isSelect = true;
    const Json encoded = row.toJson();
    std::vector<std::string> keys;
    for (const auto& [k, v] : encoded.items()) keys.push_back(k);
    // The vectors are compared element by element, so moving a key in toJson fails here as well as
    // dropping one.
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "member", "name", "staff", "type", "begin_date", "end_date",
                                              "pay_time", "schedule_no", "sign_no", "trial", "grade_id",
                                              "subject_id", "type_id", "member_id"}));
    EXPECT_EQ(ScheduleItem::fromJson(encoded).toJson(), encoded);

    const auto enrolment = applied_classes_model::AppliedClassesModel::fromJson(encoded);
    EXPECT_EQ(enrolment.id, 5011);
    EXPECT_EQ(enrolment.name, q("初一英语提升班"));
    EXPECT_EQ(enrolment.gradeId, 7);
    EXPECT_EQ(enrolment.scheduleNo, 0);
    EXPECT_EQ(enrolment.trial, 0);

    // A missing count is encoded as 0 but a missing id as null, and the enrolment still reads that
    // 0.
    const Json bare = ScheduleItem::fromJson(parse("{}")).toJson();
    EXPECT_EQ(bare["schedule_no"], Json(0));
    EXPECT_TRUE(bare["id"].is_null());
    EXPECT_EQ(applied_classes_model::AppliedClassesModel::fromJson(bare).scheduleNo, 0);
}

}  // namespace
