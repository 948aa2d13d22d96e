#pragma once
// What one enrolment row says: "--" for absent or empty values and for
// counts below 1; its state; whether it is refunded (faint, link inert).

#include "data/model/applied_classes_model.h"

#include <QString>

struct AppliedClassTexts {
    enum class State { refunded, scheduled, unscheduled };

    QString payTime, name, beginDate, endDate, scheduleNo, signNo;
    bool trial = false;
    State state = State::unscheduled;

    QString stateText() const;
    bool refunded() const { return state == State::refunded; }

    static AppliedClassTexts of(const model::applied_classes_model::AppliedClassesModel& enrolment);
};
