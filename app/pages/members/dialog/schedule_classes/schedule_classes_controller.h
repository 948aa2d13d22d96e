#pragma once
// The scheduling of one enrolment: the lessons already scheduled (those up
// to today are shown and sent back as they came, the later ones become
// editable rows), the textbook version and term with their lessons, and the
// request that saves the schedule: "memberScheduleAdd" for an enrolment
// without lessons, "memberScheduleUpdate" with the whole list otherwise.
//
// The schedule is loaded first and decides which of the two a confirm
// sends, so a confirm before it answered does nothing. An error the service
// sends leaves the enrolment unscheduled; a load that got no answer shows
// its failure, and confirming shows it again and sends nothing.

#include "data/model/schedule_classes_model.h"
#include "pages/members/dialog/schedule_classes/schedule_rows_controller.h"

#include <QCoroFwd>
#include <optional>

class ScheduleClassesController : public ScheduleRowsController {
    Q_OBJECT
public:
    using Schedule = model::schedule_classes_model::ScheduleClassesModel;
    using PastLesson = ScheduleRows::PastLesson;

    using ScheduleRowsController::ScheduleRowsController;

    Observable<Schedule> scheduleModel;
    // Lessons dated today or earlier, or without a readable date, in the
    // order received.
    QList<PastLesson> pastLessons;
    // Whether "memberScheduleGet" has answered.
    Observable<bool> scheduleLoaded{false};
    // The failure text of a load that got no answer.
    std::optional<QString> loadFailure;

    void initData(Enrolment enrolment);
    void getScheduleClasses();
    void scheduleFilter();
    void refreshLesson() override;
    bool isSchedule() const;
    void obtainClassesHours() override;
    int getClassLength() const override;
    void submitLesson(Handlers handlers);
    void editLesson(Handlers handlers);

private:
    QCoro::Task<void> loadSchedule(qint64 id);
    void takeSchedule(const Json& outcome);
    void nameRows();
};
