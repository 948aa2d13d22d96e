#pragma once
// What one pay-record card says, worked out from the record alone: absent
// or empty values read "--", an absent note "无" and an empty one nothing.

#include "data/model/pay_records_model.h"

#include <QString>

struct PayRecordTexts {
    bool trial = false;
    bool refunded = false;  // "type" is "退费": refund block, no refund button
    QString lesson;
    QString period;         // "课程期限：… 至 …"
    QString hours;          // "总计课时：…"
    QString payTime, channel, operatorName, money;
    QString note;           // "备注：…"
    QString refundTime, refundChannel, refundOperator, refundMoney;
    QString refundNote;

    static PayRecordTexts of(const model::pay_records_model::PayRecordsModel& record);
};
