/*
 * Keeps one set of lesson rows for a batch of enrolments and sends it once for all of them.
 * initData stores the batch and loads the filters, refreshLesson rebuilds the rows, and
 * submitLesson checks and sends them.
 */
#include "pages/members/dialog/multiple_schedule_classes/multiple_schedule_classes_controller.h"

#include "core/base/utils/debug_line.h"

void MultipleScheduleClassesController::initData(QList<Enrolment> enrolments) {
    classesModelList = std::move(enrolments);
    // value(0) gives a null enrolment for an empty list, where first() would be invalid.
    classesModel = classesModelList.value(0);
    scheduleFilter();
}

void MultipleScheduleClassesController::scheduleFilter() {
    loadFilter([this] {
        versionIndex = -1;
        termIndex = -1;
    });
}

void MultipleScheduleClassesController::refreshLesson() {
    newLessons.clear();
    obtainClassesHours();
    // The rows are already cleared, so an incomplete pick leaves none behind.
    if (versionIndex() < 0 || termIndex() < 0) return;
    loadLessons({});
}

void MultipleScheduleClassesController::submitLesson(Handlers handlers) {
    if (!checkTimes()) return;
    Json ids = Json::array();
    for (const Enrolment& enrolment : classesModelList) {
        const qint64 id = enrolment && enrolment->id ? *enrolment->id : 0;
        debugLine(QString(), (enrolment && enrolment->name ? *enrolment->name : QString()) + QStringLiteral(" __ ") +
                                 QString::number(id));
        ids.push_back(id);
    }
    // Both lists travel as JSON text inside the parameters: ids 7 and 9 become the string "[7,9]".
    Json param{{"ids", ids.dump()}, {"lessons", ScheduleRows::lessonsJson(newLessons.items()).dump()}};
    sendLessons(QStringLiteral("memberScheduleAdd"), std::move(param), std::move(handlers));
}
