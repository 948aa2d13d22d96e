/*
 * Exercises two decoders that differ in what they accept at the top. ScheduleClassesFilterModel
 * needs an object and reads versions and terms from it, while ClassesLessonResponse turns anything
 * other than a list into an empty one. Inside a list both are strict: a bad element or field fails
 * with its path.
 */
#include "data/model/schedule_classes_filter_model.h"

#include "model_test_util.h"

using namespace model;
using namespace model::schedule_classes_filter_model;
using namespace model_test;

namespace {

TEST(ScheduleClassesFilterModel, DecodesTheFixture) {
    const auto d = ScheduleClassesFilterModel::fromJson(fixtureData("memberScheduleFilter"));
    ASSERT_EQ(d.versions.size(), 3);
    EXPECT_EQ(d.versions[0]->name, q("人教版"));
    ASSERT_EQ(d.terms.size(), 2);
    EXPECT_EQ(d.terms[1]->id, 2);
}

TEST(ScheduleClassesFilterModel, ReadingFailures) {
    // A versions field that is text passes as no versions; once it is a list, its elements are
    // checked one by one.
    runDecodeCases(
        {
            {"empty", "{}", std::nullopt},
            {"versions text", R"({"versions": "人教版", "terms": []})", std::nullopt},
            {"null version", R"({"versions": [null]})", "versions[0]"},
            {"version id text", R"({"versions": [{"id": "21"}]})", "versions[0].id"},
            {"term name number", R"({"terms": [{"name": 2}]})", "terms[0].name"},
            {"not an object", "[]", ""},
        },
        [](const Json& j) { ScheduleClassesFilterModel::fromJson(j); });
    EXPECT_TRUE(ScheduleClassesFilterModel::fromJson(parse(R"({"versions": 3})")).versions.isEmpty());
}

TEST(ClassesLessonResponse, TakesListsOnly) {
    const auto d = ClassesLessonResponse::fromJson(fixtureData("memberScheduleFilterLesson"));
    ASSERT_EQ(d.list.size(), 5);
    EXPECT_EQ(d.list[4]->name, q("Unit 5 Revision"));
    // In [{}, 3] the failure is at [1], because an empty object is a valid lesson.
    runDecodeCases(
        {
            {"null", "null", std::nullopt},
            {"object", R"({"id": 1})", std::nullopt},
            {"text", R"("x")", std::nullopt},
            {"number element", "[{}, 3]", "[1]"},
            {"id real", R"([{"id": 1.5}])", "[0].id"},
        },
        [](const Json& j) { ClassesLessonResponse::fromJson(j); });
    // A lone object is not wrapped into a list of one.
    EXPECT_TRUE(ClassesLessonResponse::fromJson(parse(R"({"id": 1})")).list.isEmpty());
}

}  // namespace
