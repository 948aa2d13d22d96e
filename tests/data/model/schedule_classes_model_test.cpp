/*
 * Checks how one schedule object is decoded into its lessons, its version and its term, the last
 * two both as text and as id. The single fields are strict about their kind, lessons may be
 * something other than a list, and the rows inside it are strict again.
 */
#include "data/model/schedule_classes_model.h"

#include "model_test_util.h"

using namespace model;
using namespace model::schedule_classes_model;
using namespace model_test;

namespace {

TEST(ScheduleClassesModel, DecodesTheFixture) {
    const auto m = ScheduleClassesModel::fromJson(fixtureData("memberScheduleGet"));
    ASSERT_EQ(m.lessons.size(), 3);
    EXPECT_EQ(m.lessons[2]->date, q("2025-03-22"));
    EXPECT_EQ(m.lessons[2]->beginTime, q("14:30"));
    EXPECT_EQ(m.lessons[2]->lessonId, 3103);
    EXPECT_EQ(m.version, q("人教版"));
    EXPECT_EQ(m.term, q("下册"));
    EXPECT_EQ(m.versionId, 21);
    EXPECT_EQ(m.termId, 2);
}

TEST(ScheduleClassesModel, ReadingFailures) {
    // Nothing is converted between kinds: 21 is refused for version and "21" for version_id.
    runDecodeCases(
        {
            {"empty", "{}", std::nullopt},
            {"null version", R"({"version": null})", std::nullopt},
            {"version number", R"({"version": 21})", "version"},
            {"term list", R"({"term": []})", "term"},
            {"version_id text", R"({"version_id": "21"})", "version_id"},
            {"lessons object", R"({"lessons": {}})", std::nullopt},
            {"lesson no text", R"({"lessons": [{"no": "1"}]})", "lessons[0].no"},
            {"lesson null", R"({"lessons": [null]})", "lessons[0]"},
            {"lesson_id real", R"({"lessons": [{"lesson_id": 3.5}]})", "lessons[0].lesson_id"},
        },
        [](const Json& j) { ScheduleClassesModel::fromJson(j); });
    // A null text becomes an empty QString, while a missing id stays unset, so a reader of the ids
    // has to test them first.
    const auto empty = ScheduleClassesModel::fromJson(parse(R"({"version": null})"));
    EXPECT_EQ(empty.version, QString());
    EXPECT_TRUE(empty.lessons.isEmpty());
    EXPECT_EQ(empty.versionId, std::nullopt);
    const ScheduleClassesModel start;
    EXPECT_TRUE(start.version.isEmpty() && start.term.isEmpty() && start.lessons.isEmpty() && !start.termId);
}

}  // namespace
