/*
 * Decodes a member's purchases, one record for each, with the refund details in the same record as
 * the payment. Keys are optional, so a purchase without refund keys still decodes, but each entry
 * must be an object. The records are only read, never written back.
 */
#include "data/model/pay_records_model.h"

namespace model::pay_records_model {

using namespace decode;

PayRecordsModel PayRecordsModel::fromJson(const Json& json) {
    requireObject(json);
    PayRecordsModel m;
    m.id = optionalInt(json, "id");
    m.lesson = optionalText(json, "lesson");
    m.type = optionalText(json, "type");
    // Amounts stay texts from here on; code that wants to calculate with them has to convert them
    // first.
    m.price = optionalText(json, "price");
    m.money = optionalText(json, "money");
    m.channel = optionalText(json, "channel");
    m.trial = optionalInt(json, "trial");
    m.payTime = optionalText(json, "pay_time");
    m.refundMoney = optionalText(json, "refund_money");
    m.refundTime = optionalText(json, "refund_time");
    m.refundChannel = optionalText(json, "refund_channel");
    // The operator appears under two keys: the id here, and the name under plain "operator". That
    // word is reserved in C++, so the field cannot share the key's name.
    m.operatorId = optionalInt(json, "operator_id");
    m.operatorName = optionalText(json, "operator");
    // Checked like every optional int, but the service's value is not used.
    (void)optionalInt(json, "refund_operator_id");
    m.refundOperator = optionalText(json, "refund_operator");
    m.note = optionalText(json, "note");
    m.refundNote = optionalText(json, "refund_note");
    m.beginDate = optionalText(json, "begin_date");
    m.endDate = optionalText(json, "end_date");
    m.lessonTimes = optionalInt(json, "lesson_times");
    return m;
}

PayRecordsModelData PayRecordsModelData::fromJson(const Json& json) {
    // The rows come from the result itself, and each one passes through PayRecordsModel::fromJson
    // with its object check.
    return {resultList<PayRecordsModel>(json)};
}

}  // namespace model::pay_records_model
