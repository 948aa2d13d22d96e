/*
 * Turns one enrolment record into ready display texts and a state, so that the table needs no
 * rules for absent values.
 */
#include "pages/members/dialog/information/applied_classes/applied_class_texts.h"

#include "pages/members/dialog/information/record_table_style.h"

using namespace RecordTableStyle;

namespace {
QString orDash(const std::optional<QString>& text) { return text && !text->isEmpty() ? *text : kMissing; }
// Zero and negative counts read as "--" too; 3 reads as "3".
QString count(const std::optional<qint64>& n) { return n && *n >= 1 ? QString::number(*n) : kMissing; }
}

QString AppliedClassTexts::stateText() const {
    switch (state) {
    case State::refunded: return QStringLiteral("已退费");
    case State::scheduled: return QStringLiteral("已排课");
    case State::unscheduled: break;
    }
    // Kept outside the switch so that each path returns a text.
    return QStringLiteral("未排课");
}

AppliedClassTexts AppliedClassTexts::of(const model::applied_classes_model::AppliedClassesModel& e) {
    AppliedClassTexts t;
    t.payTime = orDash(e.payTime);
    t.name = orDash(e.name);
    t.beginDate = orDash(e.beginDate);
    t.endDate = orDash(e.endDate);
    t.scheduleNo = count(e.scheduleNo);
    t.signNo = count(e.signNo);
    t.trial = e.trial == 1;
    // A refund outranks the schedule: a refunded course with 3 scheduled lessons is still
    // `refunded`. With neither, the default `unscheduled` stays.
    if (e.type == QStringLiteral("退费")) t.state = State::refunded;
    else if (e.scheduleNo && *e.scheduleNo >= 1) t.state = State::scheduled;
    return t;
}
