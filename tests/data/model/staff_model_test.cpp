/*
 * Checks that staffListFromJson refuses rows with a missing, null or mistyped field, and that
 * encoding a decoded row gives back the JSON it came from. The same rows are also read as
 * members::Staffs, which makes fewer demands on them.
 */
#include "data/model/members.h"
#include "data/model/staff_model.h"

#include "model_test_util.h"

using namespace model;
using namespace model::staff_model;
using namespace model_test;

namespace {

TEST(Staff, DecodesTheFixture) {
    const List<Staff> staff = staffListFromJson(fixtureData("staffList"));
    ASSERT_EQ(staff.size(), 4);
    EXPECT_EQ(staff[0]->id, 11);
    EXPECT_EQ(staff[0]->role, q("店长"));
    EXPECT_EQ(staff[3]->createTime, q("2024-06-15 16:20:00"));
    // The arrange-course page reads the same rows leniently.
    const auto options = decode::objects<members::Staffs>(fixtureData("staffList"), "");
    EXPECT_EQ(options[1]->name, q("陈晓东"));
}

TEST(Staff, ReadingFailures) {
    const char* const good = R"({"id": 1, "name": "a", "mobile": "b", "role": "c", "create_time": "d"})";
    // The joined std::string is a temporary that lives until this whole call ends. If the table
    // were moved into a variable of its own, the pointer from c_str() would dangle.
    runDecodeCases(
        {
            {"full row", (std::string("[") + good + "]").c_str(), std::nullopt},
            {"empty list", "[]", std::nullopt},
            {"null mobile", R"([{"id": 1, "name": "a", "mobile": null, "role": "c", "create_time": "d"}])", "[0].mobile"},
            {"id text", R"([{"id": "1", "name": "a", "mobile": "b", "role": "c", "create_time": "d"}])", "[0].id"},
            {"no create_time", R"([{"id": 1, "name": "a", "mobile": "b", "role": "c"}])", "[0].create_time"},
            {"null row", "[null]", "[0]"},
            {"not a list", "{}", ""},
        },
        [](const Json& j) { staffListFromJson(j); });
    // A null mobile and missing fields pass here, though staffListFromJson refuses them.
    EXPECT_NO_THROW(decode::objects<members::Staffs>(parse(R"([{"id": 1, "mobile": null}])"), ""));
}

TEST(Staff, EncodingRoundTrips) {
    const Json row = fixtureData("staffList")[1];
    EXPECT_EQ(Staff::fromJson(row).toJson(), row);
}

}  // namespace
