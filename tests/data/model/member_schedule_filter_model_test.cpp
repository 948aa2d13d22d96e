/*
 * Checks three flat option lists, grades, subjects and types, whose entries hold an id and a name.
 * The tests read the fixture, show which lists and entries are errors, and send one option through
 * decoding and encoding.
 */
#include "data/model/member_schedule_filter_model.h"

#include "model_test_util.h"

using namespace model;
using namespace model::member_schedule_filter_model;
using namespace model_test;

namespace {

TEST(MemberScheduleFilterData, DecodesTheFixture) {
    const auto d = MemberScheduleFilterData::fromJson(fixtureData("memberScheduleListFilter"));
    // Fatal, because the fifth grade is read by index next.
    ASSERT_EQ(d.grades.size(), 5);
    EXPECT_EQ(d.grades[4]->name, q("初一"));
    EXPECT_EQ(d.subjects[1]->id, 2);
    EXPECT_EQ(d.types[0]->name, q("一对一"));
}

TEST(MemberScheduleFilterData, ReadingFailures) {
    // The lists may be empty but not absent or null. An id of 1.0 fails although its value is
    // whole, since it is written as a real.
    runDecodeCases(
        {
            {"minimal", R"({"grades": [], "subjects": [], "types": []})", std::nullopt},
            {"no types", R"({"grades": [], "subjects": []})", "types"},
            {"null grades", R"({"grades": null, "subjects": [], "types": []})", "grades"},
            {"subject without name", R"({"grades": [], "subjects": [{"id": 1}], "types": []})", "subjects[0].name"},
            {"type id real", R"({"grades": [], "subjects": [], "types": [{"id": 1.0, "name": "a"}]})", "types[0].id"},
            {"grade null element", R"({"grades": [null], "subjects": [], "types": []})", "grades[0]"},
        },
        [](const Json& j) { MemberScheduleFilterData::fromJson(j); });
}

TEST(ScheduleFilterOptions, EncodeIdAndName) {
    const Json option = parse(R"({"id": 3, "name": "三年级"})");
    // Equality with the input shows that no key is lost or added on the way.
    EXPECT_EQ(Grade::fromJson(option).toJson(), option);
    EXPECT_EQ(Subject::fromJson(option).toJson(), option);
    EXPECT_EQ(ClassType::fromJson(option).toJson(), option);
}

}  // namespace
