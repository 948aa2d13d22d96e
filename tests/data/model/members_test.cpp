/*
 * Checks the member list result with its option lists, single member records and search hits. The
 * two totals are required and the lists are optional, while fields inside a record may be missing
 * or null but not of the wrong kind. Known fixture values are compared, and failing inputs go
 * through runDecodeCases with the key path each must report.
 */
#include "data/model/members.h"

#include "model_test_util.h"

using namespace model;
using namespace model::members;
using namespace model_test;

namespace {

// The smallest input that decodes: both totals are required, and nothing else is.
const char* const kMinimalList = R"({"total": 0, "total_page": 1})";

TEST(MembersData, DecodesTheFixture) {
    const MembersData d = MembersData::fromJson(fixtureData("memberList"));
    EXPECT_EQ(d.total, 68);
    EXPECT_EQ(d.totalPage, 7);
    // The lists are optional, so their presence is asserted before they are dereferenced; a
    // missing one ends the test here.
    ASSERT_TRUE(d.phases && d.members && d.staffs && d.grades && d.intends && d.sources);
    EXPECT_EQ(d.phases->size(), 4);
    // Phase ids are text, even when they look like numbers, while the grade ids below are ints.
    EXPECT_EQ(d.phases->at(2)->id, q("3"));
    EXPECT_EQ(d.phases->at(2)->cnt, 48);
    EXPECT_EQ(d.grades->at(4)->id, 5);
    EXPECT_EQ(d.staffs->at(0)->name, q("王丽"));
    EXPECT_EQ(d.intends->at(0)->id, q("high"));
    EXPECT_EQ(d.sources->at(1)->name, q("老带新"));
    ASSERT_EQ(d.members->size(), 6);
    const Members& m = *d.members->at(0);
    EXPECT_EQ(m.id, 1001);
    EXPECT_EQ(m.name, q("李思源"));
    EXPECT_EQ(m.grade, 5);
    EXPECT_EQ(m.staffId, 11);
    EXPECT_EQ(m.lastCommunicateInfo, q("家长确认周六上午来上课"));
    EXPECT_EQ(m.birthday, q("2014-06-18"));
    // A null text of the service leaves the field empty.
    EXPECT_EQ(d.members->at(3)->lastCommunicateTime, std::nullopt);
}

TEST(MembersData, MinimalResultHasNoListsAtAll) {
    const MembersData d = MembersData::fromJson(parse(kMinimalList));
    EXPECT_FALSE(d.phases);
    EXPECT_FALSE(d.members);
    // An empty array gives a list that is present and empty, but null gives no list at all, just
    // like an absent key. Callers must therefore test for the list before reading its size.
    const MembersData e = MembersData::fromJson(parse(R"({"total": 0, "total_page": 1, "phases": [], "members": null})"));
    ASSERT_TRUE(e.phases);
    EXPECT_TRUE(e.phases->isEmpty());
    EXPECT_FALSE(e.members);
}

TEST(MembersData, ReadingFailures) {
    // The kind of an id depends on the record: 5 is a valid grade id but an error at
    // intends[0].id, where text is expected. Quoted digits are not converted to ints. When the
    // result is not an object the path is empty, as there is no key to name.
    runDecodeCases(
        {
            {"minimal", kMinimalList, std::nullopt},
            {"no total", R"({"total_page": 1})", "total"},
            {"null total_page", R"({"total": 3, "total_page": null})", "total_page"},
            {"real total", R"({"total": 3.0, "total_page": 1})", "total"},
            {"null member", R"({"total": 1, "total_page": 1, "members": [null]})", "members[0]"},
            {"members not a list", R"({"total": 1, "total_page": 1, "members": {}})", "members"},
            {"member id as digits", R"({"total": 1, "total_page": 1, "members": [{"id": "12"}]})", "members[0].id"},
            {"grade 3.0", R"({"total": 1, "total_page": 1, "members": [{}, {"grade": 3.0}]})", "members[1].grade"},
            {"null id", R"({"total": 1, "total_page": 1, "members": [{"id": null}]})", std::nullopt},
            {"phase cnt text", R"({"total": 1, "total_page": 1, "phases": [{"cnt": "2"}]})", "phases[0].cnt"},
            {"grade id text", R"({"total": 1, "total_page": 1, "grades": [{"id": "5"}]})", "grades[0].id"},
            {"intend id int", R"({"total": 1, "total_page": 1, "intends": [{"id": 5}]})", "intends[0].id"},
            {"staff name int", R"({"total": 1, "total_page": 1, "staffs": [{"name": 5}]})", "staffs[0].name"},
            {"source id int", R"({"total": 1, "total_page": 1, "sources": [{"id": 1}]})", "sources[0].id"},
            {"not an object", "[]", ""},
        },
        [](const Json& j) { MembersData::fromJson(j); });
}

TEST(Phases, CountDefaultsToZero) {
    // cnt is 0 both when absent and when null, so it needs no presence check. Text is still an
    // error, as the phases[0].cnt case above shows.
    EXPECT_EQ(Phases::fromJson(parse(R"({"id": "1"})")).cnt, 0);
    EXPECT_EQ(Phases::fromJson(parse(R"({"cnt": null})")).cnt, 0);
}

TEST(OptionRecords, EncodeTheirKeysWithEmptyAsNull) {
    EXPECT_EQ(Phases::fromJson(parse(R"({"id": "2", "cnt": 4})")).toJson(), parse(R"({"id": "2", "name": null, "cnt": 4})"));
    // Dumps are compared, which also fixes the order of id before name.
    EXPECT_EQ(Grades::fromJson(parse(R"({"id": 5, "name": "五年级"})")).toJson().dump(),
              parse(R"({"id": 5, "name": "五年级"})").dump());
    EXPECT_EQ(Intends::fromJson(parse(R"({"name": "高"})")).toJson().dump(), parse(R"({"id": null, "name": "高"})").dump());
}

TEST(Members, EmptyRecordIsValid) {
    // Default construction and decoding an empty object both leave the fields unset, so a record
    // can be built from an id alone.
    Members m;
    m.id = 1003;
    EXPECT_EQ(m.name, std::nullopt);
    const Members none = Members::fromJson(parse("{}"));
    EXPECT_EQ(none.id, std::nullopt);
}

TEST(MembersSearchResponse, NullGivesEmptyListAndElementsMustBeObjects) {
    // A null result means no hits and is not an error, whereas an object result fails in the table
    // below.
    EXPECT_TRUE(MembersSearchResponse::fromJson(Json()).members.isEmpty());
    const auto hits = MembersSearchResponse::fromJson(fixtureData("memberSearch"));
    ASSERT_EQ(hits.members.size(), 2);
    EXPECT_EQ(hits.members[1]->name, q("李思琪"));
    // The result is a bare array, so paths start with the index: the 3 in second place is reported
    // at [1]. A bool is not taken as an int id.
    runDecodeCases({{"number element", "[{}, 3]", "[1]"}, {"object result", "{}", ""}, {"bad id", R"([{"id": true}])", "[0].id"}},
                   [](const Json& j) { MembersSearchResponse::fromJson(j); });
}

}  // namespace
