#include "pages/members/dialog/schedule_classes/schedule_classes_controller.h"

#include "core/base/network/agent.h"
#include "core/base/utils/debug_line.h"
#include "tools/date_util.h"

#include <QCoroTask>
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

// The client's own failure (no answer, an unreadable one, a refused name),
// as against an error the service sent.
bool isClientFailure(const Json& outcome) {
    if (!isErrorOutcome(outcome)) return false;
    const Json& no = outcome["errno"];
    return no.is_number() && no == Json(-1);
}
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
    // A dialog closed a moment ago may still wait for its schedule; this one
    // waits its turn rather than being refused for the name.
    const Json outcome = co_await agent().asyncCallInTurn(QStringLiteral("memberScheduleGet"), param);
    if (!live(self)) co_return;
    debugLine(QStringLiteral("接口数据："), outcome);
    debugLine(QStringLiteral("请求数据："), param);
    if (isClientFailure(outcome)) {
        // Without an answer nobody knows whether lessons are saved already;
        // taking it for "none" would let a confirm add over them.
        loadFailure = errorTextOf(outcome).value_or(QString());
        showFailure(*loadFailure);
        co_return;
    }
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
    if (!scheduleLoaded()) {
        if (loadFailure) showFailure(*loadFailure);
        return;
    }
    if (!checkTimes()) return;
    const qint64 id = classesModel && classesModel->id ? *classesModel->id : 0;
    Json param{{"ids", Json::array({id}).dump()}, {"lessons", ScheduleRows::lessonsJson(newLessons.items()).dump()}};
    sendLessons(QStringLiteral("memberScheduleAdd"), std::move(param), std::move(handlers));
}

void ScheduleClassesController::editLesson(Handlers handlers) {
    if (!scheduleLoaded()) {
        if (loadFailure) showFailure(*loadFailure);
        return;
    }
    // Held lessons cannot be edited, so only the rows are checked.
    if (!checkTimes()) return;
    Json lessons = Json::array();
    for (const PastLesson& lesson : pastLessons) lessons.push_back(ScheduleRows::lessonJson(*lesson));
    for (const Json& row : ScheduleRows::lessonsJson(newLessons.items())) lessons.push_back(row);
    const qint64 id = classesModel && classesModel->id ? *classesModel->id : 0;
    Json param{{"id", QString::number(id).toStdString()}, {"lessons", lessons.dump()}};
    sendLessons(QStringLiteral("memberScheduleUpdate"), std::move(param), std::move(handlers));
}
