/*
 * Turns the chosen filters into request parameters, asks the service for the classes and puts the
 * answer into an observable list. The filters are read once per request, so changing one has no
 * effect until getClassList is called again.
 */
#include "pages/double_teacher_class/double_teacher_class_controller.h"

#include "core/base/network/agent.h"
#include "core/base/utils/debug_line.h"

namespace {
// The service's class states: 2 still running, 1 finished.
constexpr int kServiceRunning = 2;
constexpr int kServiceFinished = 1;
}

void DoubleTeacherClassController::onInit() {
    // The texts are set before the first request because classListParams compares timeText with
    // them; that request therefore carries create_time 1.
    timeOptions.assign({Json{{"title", kOneMonth.toStdString()}}, Json{{"title", kThreeMonths.toStdString()}},
                        Json{{"title", kAnyTime.toStdString()}}});
    timeText = kOneMonth;
    statusOptions.assign({Json{{"name", kNotFinished.toStdString()}}, Json{{"name", kFinished.toStdString()}}});
    statusText = kNotFinished;
    statusIndex = -1;
    getClassList();
}

Json DoubleTeacherClassController::classListParams() const {
    Json params = Json::object();
    // The index follows the order of statusOptions: 0 sends 2, and 1 sends 1.
    if (statusIndex() != -1) params["status"] = statusIndex() == 0 ? kServiceRunning : kServiceFinished;
    if (timeText() == kOneMonth) params["create_time"] = 1;
    else if (timeText() == kThreeMonths) params["create_time"] = 3;
    if (subjectId() != -1) params["subject_id"] = subjectId();
    if (gradeId() != -1) params["grade_id"] = gradeId();
    if (staffId() != -1) params["staff_id"] = staffId();
    return params;
}

void DoubleTeacherClassController::getClassList() {
    classList.clear();
    const Json params = classListParams();
    debugLine(QStringLiteral("请求数据："), params);
    agent().call(QStringLiteral("astClassList"), params,
                 [self = QPointer<DoubleTeacherClassController>(this)](const QString&, const Json& outcome) {
                     applyClassList(self, outcome);
                 });
}

void DoubleTeacherClassController::applyClassList(QPointer<DoubleTeacherClassController> self, const Json& outcome) {
    if (!self) return;
    debugLine(QStringLiteral("接口数据："), outcome);
    // The list was emptied before the call, so after an error it stays empty, without even the
    // new-class entry.
    if (isErrorOutcome(outcome)) return;
    QList<Json> classes;
    if (outcome.is_array())
        for (const Json& entry : outcome) classes.append(entry);
    // Three classes give four entries; an answer that is no array gives this one alone.
    classes.prepend(Json{{"subject", kNewClass.toStdString()}});
    self->classList.append(classes);
}
