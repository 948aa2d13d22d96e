#include "pages/members/dialog/schedule_classes/schedule_classes_controller.h"

#include "core/base/network/agent.h"
#include "core/base/utils/debug_line.h"
#include "tools/date_util.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QPointer>

using model::schedule_classes_model::ScheduleLessons;

namespace {
// Today's and earlier lessons are held and only shown; so is one whose date
// cannot be read, which is sent back as it came.
bool isPast(const ScheduleLessons& lesson) {
    if (!lesson.date) return true;
    try {
        return DateUtil::isTodayOrBefore(lesson.date);
    } catch (const DateFormatError&) {
        return true;
    }
}

Json idParam(qint64 id) { return Json{{"id", id}}; }

constexpr std::chrono::milliseconds kInFlightPoll{50};
}

void ScheduleClassesController::initData(Enrolment enrolment) {
    classesModel = std::move(enrolment);
    getScheduleClasses();
}

void ScheduleClassesController::getScheduleClasses() {
    loadSchedule(classesModel && classesModel->id ? *classesModel->id : 0);
}

QCoro::Task<> ScheduleClassesController::loadSchedule(qint64 id) {
    QPointer<ScheduleRowsController> self(this);
    const Json param = idParam(id);
    // The client refuses a function already in flight (a dialog closed a
    // moment ago may still wait for its schedule); such a refusal would pass
    // for "no lessons" and turn an update into an add, so wait for it to end.
    while (agent().isInFlight(QStringLiteral("memberScheduleGet"))) {
        co_await QCoro::sleepFor(kInFlightPoll);
        if (!live(self)) co_return;
    }
    const Json outcome = co_await agent().asyncCall(QStringLiteral("memberScheduleGet"), param);
    if (!live(self)) co_return;
    debugLine(QStringLiteral("接口数据："), outcome);
    debugLine(QStringLiteral("请求数据："), param);
    takeSchedule(outcome);
    scheduleLoaded = true;
    scheduleFilter();
}

void ScheduleClassesController::takeSchedule(const Json& outcome) {
    // A refused or unreadable reply (also one that is no object) leaves the
    // enrolment unscheduled.
    if (isErrorOutcome(outcome) || !outcome.is_object()) return;
    Schedule schedule;
    try {
        schedule = Schedule::fromJson(outcome);
    } catch (const std::exception&) {
        return;
    }
    if (!schedule.lessons.isEmpty()) {
        QList<Row> rows;
        for (const PastLesson& lesson : schedule.lessons) {
            if (!lesson) continue;
            if (isPast(*lesson)) pastLessons.append(lesson);
            else rows.append(ScheduleRows::rowFrom(*lesson));
        }
        newLessons.assign(rows);
    }
    scheduleModel = std::move(schedule);
    obtainClassesHours();
}

void ScheduleClassesController::scheduleFilter() {
    loadFilter([this] {
        const Schedule& schedule = scheduleModel();
        const auto indexOf = [](const auto& list, const model::OptInt& id) {
            if (!id) return -1;
            for (int i = 0; i < list.size(); ++i)
                if (list[i] && list[i]->id == id) return i;
            return -1;
        };
        versionIndex = indexOf(classesVersions.items(), schedule.versionId);
        termIndex = indexOf(classesTerms.items(), schedule.termId);
        if (schedule.termId) refreshLesson();
    });
}

void ScheduleClassesController::refreshLesson() {
    if (!isSchedule()) {
        // Another version or term makes the rows void.
        newLessons.clear();
        obtainClassesHours();
    }
    if (versionIndex() < 0 || termIndex() < 0) return;
    loadLessons([this] {
        if (isSchedule()) nameRows();
        newLessons.refresh();
    });
}

void ScheduleClassesController::nameRows() {
    for (const Row& row : newLessons) {
        if (!row->lesson) continue;
        const int at = getClassesLessonIndex(row->lesson);
        if (at >= 0) row->lesson = classesLessons[at];
    }
}

bool ScheduleClassesController::isSchedule() const { return !scheduleModel().lessons.isEmpty(); }

void ScheduleClassesController::obtainClassesHours() {
    int hours = ScheduleRows::hoursOf(newLessons.items());
    for (const PastLesson& lesson : pastLessons) hours += ScheduleRows::hoursOf(*lesson);
    classesHours = hours;
}

int ScheduleClassesController::getClassLength() const { return int(newLessons.size() + pastLessons.size()); }

void ScheduleClassesController::submitLesson(Handlers handlers) {
    if (!scheduleLoaded()) return;
    if (!checkTimes()) return;
    const qint64 id = classesModel && classesModel->id ? *classesModel->id : 0;
    Json param{{"ids", Json::array({id}).dump()}, {"lessons", ScheduleRows::lessonsJson(newLessons.items()).dump()}};
    sendLessons(QStringLiteral("memberScheduleAdd"), std::move(param), std::move(handlers));
}

void ScheduleClassesController::editLesson(Handlers handlers) {
    if (!scheduleLoaded()) return;
    // Held lessons cannot be edited, so only the rows are checked.
    if (!checkTimes()) return;
    Json lessons = Json::array();
    for (const PastLesson& lesson : pastLessons) lessons.push_back(ScheduleRows::lessonJson(*lesson));
    for (const Json& row : ScheduleRows::lessonsJson(newLessons.items())) lessons.push_back(row);
    const qint64 id = classesModel && classesModel->id ? *classesModel->id : 0;
    Json param{{"id", QString::number(id).toStdString()}, {"lessons", lessons.dump()}};
    sendLessons(QStringLiteral("memberScheduleUpdate"), std::move(param), std::move(handlers));
}
