/*
 * Checks a filter result in which subjects hold their own grades, beside a separate list of types.
 * One test reads known names and ids from the fixture; the other shows that missing and null keys
 * are errors here, while empty lists and texts are not.
 */
#include "data/model/enroll_filter_data.h"

#include "model_test_util.h"

using namespace model;
using namespace model::enroll_filter_data;
using namespace model_test;

namespace {

TEST(EnrollFilterData, DecodesTheFixture) {
    const EnrollFilterData d = EnrollFilterData::fromJson(fixtureData("memberEnrollFilter"));
    ASSERT_EQ(d.subjects.size(), 3);
    EXPECT_EQ(d.subjects[0]->name, q("英语"));
    // Fatal, since the next line takes the third grade by index.
    ASSERT_EQ(d.subjects[1]->grades.size(), 3);
    EXPECT_EQ(d.subjects[1]->grades[2]->id, 7);
    EXPECT_EQ(d.types[2]->name, q("自习督学"));
}

TEST(EnrollFilterData, ReadingFailures) {
    // A missing key is reported at the path it would have had. The path grows at each level, so an
    // id of 1.5 in the first grade of the first subject gives subjects[0].grades[0].id.
    runDecodeCases(
        {
            {"minimal", R"({"subjects": [], "types": []})", std::nullopt},
            {"empty grades and name", R"({"subjects": [{"id": 1, "name": "", "grades": []}], "types": []})", std::nullopt},
            {"no types", R"({"subjects": []})", "types"},
            {"null subjects", R"({"subjects": null, "types": []})", "subjects"},
            {"subject without grades", R"({"subjects": [{"id": 1, "name": "英语"}], "types": []})", "subjects[0].grades"},
            {"subject without name", R"({"subjects": [{"id": 1, "grades": []}], "types": []})", "subjects[0].name"},
            {"grade id real", R"({"subjects": [{"id": 1, "name": "a", "grades": [{"id": 1.5, "name": "b"}]}], "types": []})",
             "subjects[0].grades[0].id"},
            {"type name null", R"({"subjects": [], "types": [{"id": 1, "name": null}]})", "types[0].name"},
            {"type id text", R"({"subjects": [], "types": [{"id": "1", "name": "x"}]})", "types[0].id"},
        },
        [](const Json& j) { EnrollFilterData::fromJson(j); });
}

}  // namespace
