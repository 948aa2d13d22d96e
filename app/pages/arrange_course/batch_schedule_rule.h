#pragma once
// Which ticked enrolments may be scheduled together: at least one, none
// scheduled yet, and all of one course (grade, subject, class type and
// trial or regular alike). The batch button says why it is off.

#include "data/model/arrange_response_model.h"

#include <QString>

namespace BatchScheduleRule {
using Rows = model::List<model::arrange_response_model::ScheduleItem>;

// The ticked rows, in list order.
Rows selected(const Rows& rows);
int selectedCount(const Rows& rows);
bool hasScheduledCourse(const Rows& rows);
// False without a ticked row; two absent ids count as the same.
bool isSelectedSameCourse(const Rows& rows);
bool isBatchScheduleEnabled(const Rows& rows);
// "批量排课", or the first reason it cannot run.
QString buttonText(const Rows& rows);
}
