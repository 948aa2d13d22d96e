// The reading kinds shared by every model, checked through the helpers.

#include "model_test_util.h"

using namespace model;
using namespace model::decode;
using model_test::parse;

namespace {

// The two long accepted numbers are the limits of a signed 64-bit integer, and one above the upper
// limit no longer counts as an int. 3.0 and 1e3 have whole values but are written as reals, so
// they are refused too.
TEST(DecodeKinds, IntAcceptsOnlyIntegersOf64Bits) {
    struct Row {
        const char* value;
        bool isInt;
    } rows[] = {
        {"0", true},     {"-7", true},     {"9223372036854775807", true}, {"-9223372036854775808", true},
        {"9223372036854775808", false},    {"3.0", false},  {"1e3", false},  {"\"3\"", false},
        {"true", false}, {"null", false},  {"[]", false},   {"{}", false},
    };
    for (const Row& r : rows) EXPECT_EQ(isInt(parse(r.value)), r.isInt) << r.value;
}

// Runs four inputs against four readings. The required one throws unless the value is an int. The
// optional and default ones take absent and null as nullopt or the fallback, but throw on text.
// The tolerant one turns each mismatch into nullopt.
TEST(DecodeKinds, EachReadingTreatsAbsentNullAndWrongKindItsWay) {
    const Json absent = parse(R"({})");
    const Json null = parse(R"({"k": null})");
    const Json wrong = parse(R"({"k": "12"})");
    const Json good = parse(R"({"k": 12})");

    EXPECT_THROW(requiredInt(absent, "k"), DecodeError);
    EXPECT_THROW(requiredInt(null, "k"), DecodeError);
    EXPECT_THROW(requiredInt(wrong, "k"), DecodeError);
    EXPECT_EQ(requiredInt(good, "k"), 12);

    EXPECT_EQ(optionalInt(absent, "k"), std::nullopt);
    EXPECT_EQ(optionalInt(null, "k"), std::nullopt);
    EXPECT_THROW(optionalInt(wrong, "k"), DecodeError);
    EXPECT_EQ(optionalInt(good, "k"), 12);

    EXPECT_EQ(defaultInt(absent, "k", 5), 5);
    EXPECT_EQ(defaultInt(null, "k", 5), 5);
    EXPECT_THROW(defaultInt(wrong, "k", 5), DecodeError);
    EXPECT_EQ(defaultInt(good, "k", 5), 12);

    EXPECT_EQ(tolerantInt(absent, "k"), std::nullopt);
    EXPECT_EQ(tolerantInt(null, "k"), std::nullopt);
    EXPECT_EQ(tolerantInt(wrong, "k"), std::nullopt);
    EXPECT_EQ(tolerantInt(good, "k"), 12);

    // The inputs swap roles for text: the quoted 12 is now the right kind and the bare 12 the
    // wrong one.
    EXPECT_EQ(tolerantText(wrong, "k"), QStringLiteral("12"));
    EXPECT_EQ(tolerantText(good, "k"), std::nullopt);
    EXPECT_THROW(optionalText(good, "k"), DecodeError);
}

TEST(DecodeKinds, ErrorNamesKeyAndKind) {
    try {
        requiredInt(parse(R"({"total": 2.5})"), "total");
        // Reached when nothing was thrown; without it, a reading that accepted 2.5 would pass
        // unnoticed.
        FAIL();
    } catch (const DecodeError& e) {
        EXPECT_EQ(e.path(), "total");
        EXPECT_STREQ(e.what(), "total: expected int, got real");
    }
}

TEST(DecodeKinds, NestedPathsJoin) {
    // A dot joins an inner key to the outer one, an index in brackets follows directly, and an
    // empty inner path leaves just the outer key.
    EXPECT_EQ(DecodeError("id", "x").under("members[2]").path(), "members[2].id");
    EXPECT_EQ(DecodeError("[1].id", "x").under("list").path(), "list[1].id");
    EXPECT_EQ(DecodeError("", "x").under("partner").path(), "partner");
}

TEST(DecodeKinds, LookupsOnNonObjectsFindNothing) {
    EXPECT_EQ(find(parse("[1,2]"), "k"), nullptr);
    EXPECT_EQ(find(parse("\"k\""), "k"), nullptr);
    EXPECT_EQ(tolerantInt(parse("7"), "k"), std::nullopt);
    EXPECT_THROW(requireObject(parse("[]")), DecodeError);
}

}  // namespace
