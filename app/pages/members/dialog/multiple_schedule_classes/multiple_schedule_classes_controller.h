#pragma once
// One common list of lessons for several enrolments of the same course:
// the first enrolment's grade and subject choose the textbooks, nothing is
// loaded beforehand (a batch is always a new schedule), every version or
// term pick empties the rows, and one "memberScheduleAdd" carries the ids
// of all the enrolments in the order given.

#include "pages/members/dialog/schedule_classes/schedule_rows_controller.h"

class MultipleScheduleClassesController : public ScheduleRowsController {
    Q_OBJECT
public:
    using ScheduleRowsController::ScheduleRowsController;

    QList<Enrolment> classesModelList;

    // Takes the list (at least one) and loads the versions and terms.
    void initData(QList<Enrolment> enrolments);
    void scheduleFilter();
    void refreshLesson() override;
    void submitLesson(Handlers handlers);
};
