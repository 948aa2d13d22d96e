#pragma once
// A member's purchases of lessons with their refunds ("memberOrderList").
// Amounts are texts, as the service sends them.

#include "data/model/decode.h"

namespace model::pay_records_model {

struct PayRecordsModel {
    OptInt id;
    OptText lesson;
    OptText type;  // "退费" marks a refunded purchase
    OptText price;
    OptText money;
    OptText channel;
    OptInt trial;
    OptText payTime;
    OptText refundMoney;
    OptText refundTime;
    OptText refundChannel;
    OptInt operatorId;
    OptText operatorName;  // key "operator"
    OptText refundOperator;
    OptText note;
    OptText refundNote;
    OptText beginDate;
    OptText endDate;
    OptInt lessonTimes;

    static PayRecordsModel fromJson(const Json& json);
};

struct PayRecordsModelData {
    List<PayRecordsModel> list;

    static PayRecordsModelData fromJson(const Json& json);
};

}  // namespace model::pay_records_model
