/*
 * Decides from the ticked rows whether a batch can run and what its button says. Each function
 * filters the list afresh through selected, so nothing is cached between calls.
 */
#include "pages/arrange_course/batch_schedule_rule.h"

namespace BatchScheduleRule {

Rows selected(const Rows& rows) {
    Rows out;
    // Null entries are dropped here, which lets the other checks dereference rows freely.
    for (const auto& row : rows)
        if (row && row->isSelect) out.append(row);
    return out;
}

int selectedCount(const Rows& rows) { return int(selected(rows).size()); }

bool hasScheduledCourse(const Rows& rows) {
    for (const auto& row : selected(rows))
        if (row->scheduleNo > 0) return true;
    return false;
}

bool isSelectedSameCourse(const Rows& rows) {
    const Rows ticked = selected(rows);
    if (ticked.isEmpty()) return false;
    const auto& first = *ticked.first();
    for (const auto& row : ticked)
        if (row->gradeId != first.gradeId || row->subjectId != first.subjectId || row->typeId != first.typeId ||
            row->trial != first.trial)
            return false;
    return true;
}

bool isBatchScheduleEnabled(const Rows& rows) {
    return selectedCount(rows) > 0 && !hasScheduledCourse(rows) && isSelectedSameCourse(rows);
}

// The order matters: ticked rows that are both scheduled and of different courses report the
// scheduled one first.
QString buttonText(const Rows& rows) {
    if (selectedCount(rows) == 0) return QStringLiteral("批量排课");
    if (hasScheduledCourse(rows)) return QStringLiteral("请选择未排课课程");
    if (!isSelectedSameCourse(rows)) return QStringLiteral("请选择同一课程");
    return QStringLiteral("批量排课");
}

}
