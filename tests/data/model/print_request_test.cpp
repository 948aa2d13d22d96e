/*
 * Checks two readings of the same grouped reply: requestsFromJson flattens the items of the groups
 * into one list, while groupsFromJson keeps the grouping. Odd entries and mistyped fields are
 * tolerated, but a reply that is not a list throws DecodeError.
 */
#include "data/model/print_request.h"

#include "model_test_util.h"

using namespace model;
using namespace model::print_request;
using namespace model_test;

namespace {

TEST(PrintRequest, DecodesTheFixtureFlatInReplyOrder) {
    const QList<PrintRequest> rows = requestsFromJson(fixtureData("PrintList"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(*rows[0].id, 9901);
    EXPECT_EQ(rows[0].member, QStringLiteral("李思源"));
    EXPECT_EQ(rows[0].memberId, 1001);
    EXPECT_EQ(rows[1].name, QStringLiteral("Unit1 练习二"));
    EXPECT_EQ(rows[1].pdf, QStringLiteral("http://127.0.0.1:8765/files/math-exercise-2p.pdf"));
    EXPECT_EQ(rows[2].subject, QStringLiteral("英语"));
    EXPECT_EQ(rows[2].time, QStringLiteral("2025-03-08 10:55:00"));
    EXPECT_EQ(rows[2].memberId, 1002);
    // Read by group, the reply gives 2 + 1 rows, the same three as in the flat list.
    const QList<PrintGroup> groups = groupsFromJson(fixtureData("PrintList"));
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].items.size(), 2);
    EXPECT_EQ(groups[1].items.size(), 1);
    EXPECT_EQ(groups[1].items[0].memberId, 1002);
}

// The ids go back to the service in "printCommit" as it sent them.
TEST(PrintRequest, KeepsTheIdAsSent) {
    // The dumps are compared because the JSON values 3 and 3.0 count as equal; only the text shows
    // a changed kind.
    EXPECT_EQ(PrintRequest::fromJson(parse(R"({"id": "77"})")).id->dump(), R"("77")");
    EXPECT_EQ(PrintRequest::fromJson(parse(R"({"id": 3.0})")).id->dump(), "3.0");
    // A null id is kept as a JSON null, while a missing key leaves the optional unset.
    EXPECT_EQ(PrintRequest::fromJson(parse(R"({"id": null})")).id, Json());
    EXPECT_FALSE(PrintRequest::fromJson(parse(R"({"name": "a"})")).id.has_value());
}

TEST(PrintRequest, AnyEntryIsARowAndOtherGroupsAddNothing) {
    // The rows are 7 and the object from the first group, and the object with id 2 from the last.
    // The bare 3, the group whose items is an object and the empty group give none.
    const QList<PrintRequest> rows = requestsFromJson(
        parse(R"([{"items": [7, {"member_id": "5", "name": 1, "pdf": "u"}]}, 3, {"items": {"id": 1}}, {}, {"items": [{"id": 2}]}])"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_FALSE(rows[0].id || rows[0].memberId);
    EXPECT_TRUE(rows[0].name.isEmpty());
    EXPECT_FALSE(rows[1].memberId);
    EXPECT_TRUE(rows[1].name.isEmpty());
    EXPECT_EQ(rows[1].pdf, QStringLiteral("u"));
    EXPECT_EQ(*rows[2].id, 2);
    EXPECT_TRUE(requestsFromJson(parse("[]")).isEmpty());
}

TEST(PrintRequest, AReplyThatIsNotAListFails) {
    for (const char* reply : {R"({"errno": 1, "errMsg": "x"})", "null", "5", R"("[]")"})
        EXPECT_THROW(requestsFromJson(parse(reply)), DecodeError) << reply;
}

}  // namespace
