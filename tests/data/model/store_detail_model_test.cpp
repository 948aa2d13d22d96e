/*
 * Checks the reading and writing of a store's Partner and Prepare parts, the latter with a list of
 * accounts. Reading is tolerant of mistyped fields, which are left unset, but not of a number or
 * text in place of an account. A password can be read through reveal(), yet stays out of the
 * encoding and the debug output.
 */
#include "data/model/store_detail_model.h"

#include "model_test_util.h"

using namespace model;
using namespace model::store_detail_model;
using namespace model_test;

namespace {

TEST(StoreDetails, DecodesTheFixture) {
    const Json data = fixtureData("storeDetails");
    const Partner p = Partner::fromJson(data["partner"]);
    EXPECT_EQ(p.partnerName, q("Brellin书房·杭州滨江店"));
    EXPECT_EQ(p.id, 101);
    EXPECT_EQ(p.areaId, q("330108"));
    const Prepare prepare = Prepare::fromJson(data["prepare"]);
    EXPECT_EQ(prepare.subhead, q("每个门店最多可创建2个备课账号"));
    ASSERT_TRUE(prepare.data);
    ASSERT_EQ(prepare.data->size(), 1);
    EXPECT_EQ(prepare.data->at(0)->mobile, q("13600001111"));
    ASSERT_TRUE(prepare.data->at(0)->password);
    EXPECT_EQ(prepare.data->at(0)->password->reveal(), q("Wl202301"));
}

TEST(StoreDetails, TolerantReads) {
    EXPECT_EQ(Partner::fromJson(parse(R"({"id": "101"})")).id, std::nullopt);
    const Prepare noData = Prepare::fromJson(parse(R"({"subhead": 5})"));
    EXPECT_FALSE(noData.data);
    EXPECT_EQ(noData.subhead, std::nullopt);
    EXPECT_FALSE(Prepare::fromJson(parse(R"({"data": {}})")).data);
    // Null entries are dropped, so three entries give one account.
    const Prepare skipped = Prepare::fromJson(parse(R"({"data": [null, {"id": 1}, null]})"));
    ASSERT_EQ(skipped.data->size(), 1);
    runDecodeCases({{"number account", R"({"data": [{}, 7]})", "data[1]"}, {"text account", R"({"data": ["a"]})", "data[0]"}},
                   [](const Json& j) { Prepare::fromJson(j); });
    EXPECT_FALSE(Account::fromJson(parse(R"({"password": 123456})")).password);
}

TEST(StoreDetails, EncodingsKeepThePasswordOut) {
    const Json data = fixtureData("storeDetails");
    EXPECT_EQ(Partner::fromJson(data["partner"]).toJson(), data["partner"]);
    const Json prepare = Prepare::fromJson(data["prepare"]).toJson();
    EXPECT_EQ(prepare.dump().find("Wl202301"), std::string::npos);
    // The exact text shows that the password key is left out altogether, not written as null.
    EXPECT_EQ(prepare["data"][0].dump(), R"({"id":201,"mobile":"13600001111","name":"王丽"})");
    // Unset fields still get their keys, so an empty Partner encodes to ten.
    EXPECT_EQ(Partner{}.toJson().size(), 10u);
}

TEST(SecretText, PrintsMasked) {
    const Account a = Account::fromJson(parse(R"({"password": "Wl202301"})"));
    QString out;
    // The temporary QDebug is destroyed at the end of this statement, which flushes its text into
    // out before the checks.
    QDebug(&out) << *a.password;
    EXPECT_FALSE(out.contains(q("Wl202301")));
    EXPECT_TRUE(out.contains(q("******")));
}

}  // namespace
