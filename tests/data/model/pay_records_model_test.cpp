/*
 * Checks that PayRecordsModelData::fromJson turns a reply into a list of payment rows, first with
 * the stored fixture and then with small hand-written replies. In the failure table each JSON text
 * is paired with the path the decoder must report, or with std::nullopt where decoding must
 * succeed.
 */
#include "data/model/pay_records_model.h"

#include "model_test_util.h"

using namespace model;
using namespace model::pay_records_model;
using namespace model_test;

namespace {

TEST(PayRecordsModelData, DecodesTheFixture) {
    const auto d = PayRecordsModelData::fromJson(fixtureData("memberOrderList"));
    ASSERT_EQ(d.list.size(), 3);
    const PayRecordsModel& refunded = *d.list[2];
    EXPECT_EQ(refunded.type, q("退费"));
    EXPECT_EQ(refunded.money, q("2400.00"));
    EXPECT_EQ(refunded.refundMoney, q("1200.00"));
    EXPECT_EQ(refunded.operatorName, q("王丽"));
    EXPECT_EQ(refunded.refundOperator, q("赵敏"));
    EXPECT_EQ(refunded.lessonTimes, 16);
    // A row without a usable refund time reads as an unset optional, which is not the same as an
    // empty text.
    EXPECT_EQ(d.list[0]->refundTime, std::nullopt);
}

TEST(PayRecordsModelData, ReadingFailures) {
    // Null passes as the whole result and as a refund_operator_id, but not as a row.
    runDecodeCases(
        {
            {"null result", "null", std::nullopt},
            {"minimal element", "[{}]", std::nullopt},
            {"null element", "[null]", "[0]"},
            {"money as number", R"([{"money": 6200}])", "[0].money"},
            {"refund operator id as text", R"([{"refund_operator_id": "14"}])", "[0].refund_operator_id"},
            {"refund operator id null", R"([{"refund_operator_id": null}])", std::nullopt},
            {"lesson_times real", R"([{"lesson_times": 1.5}])", "[0].lesson_times"},
            {"operator number", R"([{}, {"operator": 11}])", "[1].operator"},
        },
        [](const Json& j) { PayRecordsModelData::fromJson(j); });
}

}  // namespace
