/*
 * Turns a pay record into the finished strings its card shows, each value joined to its label. The
 * fields do not depend on one another.
 */
#include "pages/members/dialog/information/pay_records/pay_record_texts.h"

#include "pages/members/dialog/information/pay_records/pay_records_style.h"

using namespace PayRecordsStyle;

namespace {
// Absent and empty both become the dash, so the caller never has to tell them apart.
QString orDash(const std::optional<QString>& text) { return text && !text->isEmpty() ? *text : kMissing; }
QString noteText(const std::optional<QString>& note) { return QStringLiteral("备注：") + note.value_or(kNoNote); }
}

PayRecordTexts PayRecordTexts::of(const model::pay_records_model::PayRecordsModel& r) {
    PayRecordTexts t;
    t.trial = r.trial == 1;
    t.refunded = r.type == kRefunded;
    t.lesson = orDash(r.lesson);
    // A begin date of 2024-03-01 with no end date reads "课程期限：2024-03-01 至 --".
    t.period = QStringLiteral("课程期限：") + orDash(r.beginDate) + QStringLiteral(" 至 ") + orDash(r.endDate);
    // Only an absent count gives the dash; a count of 0 prints as "0".
    t.hours = QStringLiteral("总计课时：") + (r.lessonTimes ? QString::number(*r.lessonTimes) : kMissing);
    t.payTime = QStringLiteral("购课时间：") + orDash(r.payTime);
    t.channel = QStringLiteral("支付方式：") + orDash(r.channel);
    t.operatorName = QStringLiteral("经办人：") + orDash(r.operatorName);
    t.money = orDash(r.money);
    t.note = noteText(r.note);
    t.refundTime = QStringLiteral("退费时间：") + orDash(r.refundTime);
    t.refundChannel = QStringLiteral("支付方式：") + orDash(r.refundChannel);
    t.refundOperator = QStringLiteral("经办人：") + orDash(r.refundOperator);
    t.refundMoney = orDash(r.refundMoney);
    t.refundNote = noteText(r.refundNote);
    return t;
}
