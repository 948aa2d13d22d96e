/*
 * Keeps the editable rows and the choices behind them, and exchanges both with the service. The
 * filter request fills the versions and terms; the picked positions then go into the lesson
 * request, which fills the lessons that new rows draw on. Adding, removing and sorting rows end in
 * a recount of the hours, while rebuilding the time texts only refreshes the list. sendLessons()
 * does not check the times itself, so checkTimes() has to pass before a save.
 */
#include "pages/members/dialog/schedule_classes/schedule_rows_controller.h"

#include "common/widget/opening.h"
#include "core/base/network/agent.h"
#include "core/base/network/latest_call.h"
#include "core/base/utils/debug_line.h"
#include "pages/members/members_controller.h"
#include "pages/members/provider/member_dialog_manager.h"

#include <QDate>

using namespace model::schedule_classes_filter_model;

namespace {
void logExchange(const Json& param, const Json& outcome) {
    debugLine(QStringLiteral("接口数据："), outcome);
    debugLine(QStringLiteral("请求数据："), param);
}

Json orNull(const model::OptInt& v) { return v ? Json(*v) : Json(); }
}

ScheduleRowsController::ScheduleRowsController(QObject* parent)
    : Controller(parent),
      _filterCall(new LatestCall(QStringLiteral("memberScheduleFilter"), this)),
      _lessonCall(new LatestCall(QStringLiteral("memberScheduleFilterLesson"), this)),
      _open(new Opening(this)) {}

// Closing the opening makes live() false, even while the object itself still exists.
void ScheduleRowsController::onClose() { _open->close(); }

// The pointer is tested first, as a deleted controller has no opening to ask.
bool ScheduleRowsController::live(const QPointer<ScheduleRowsController>& c) { return c && c->_open->isOpen(); }

void ScheduleRowsController::onInit() { hourList = ScheduleRows::hourTexts(); }

void ScheduleRowsController::addNewLessons() {
    // The new row goes to the end and is derived from the row that was last, so the current order
    // decides its day and lesson; nothing is sorted here.
    newLessons.append(ScheduleRows::nextRow(newLessons.items(), classesLessons.items(), QDate::currentDate()));
    obtainClassesHours();
}

void ScheduleRowsController::removeLesson(const Row& row) {
    if (newLessons.isEmpty()) return;
    // Rows are matched by pointer, so two rows with equal contents stay distinct.
    newLessons.removeIf([&](const Row& r) { return r == row; });
    obtainClassesHours();
}

void ScheduleRowsController::sortDate() {
    newLessons.assign(ScheduleRows::sorted(newLessons.items()));
    obtainClassesHours();
}

void ScheduleRowsController::buildTimeTitle(const Row& row) {
    if (!row) return;
    // The row is edited through its shared pointer, which leaves the list's own entries unchanged,
    // so refresh() is called on the list explicitly. The hours are left to the closing of the
    // picker.
    ScheduleRows::buildTimeTitle(*row);
    newLessons.refresh();
}

int ScheduleRowsController::getClassesLessonIndex(const Lesson& lesson) const {
    return ScheduleRows::lessonIndex(classesLessons.items(), lesson);
}

void ScheduleRowsController::obtainClassesHours() { classesHours = ScheduleRows::hoursOf(newLessons.items()); }

int ScheduleRowsController::getClassLength() const { return int(newLessons.size()); }

Json ScheduleRowsController::filterParams() const {
    // Both keys are sent even without a model, then as null.
    return Json{{"grade_id", classesModel ? orNull(classesModel->gradeId) : Json()},
                {"subject_id", classesModel ? orNull(classesModel->subjectId) : Json()}};
}

void ScheduleRowsController::loadFilter(std::function<void()> onFilter) {
    const Json param = filterParams();
    _filterCall->send(param, Opening::reply<const Json&>(_open, [this, param, onFilter = std::move(onFilter)](
                                                             const Json& outcome) { onFilterReply(param, outcome, onFilter); }));
}

void ScheduleRowsController::onFilterReply(const Json& param, const Json& outcome,
                                           const std::function<void()>& onFilter) {
    logExchange(param, outcome);
    if (isErrorOutcome(outcome)) return;
    try {
        // The whole reply is parsed into a local before either list is assigned, so a reply that
        // throws leaves both old lists in place and onFilter uncalled.
        ScheduleClassesFilterModel filter = ScheduleClassesFilterModel::fromJson(outcome);
        classesVersions.assign(filter.versions);
        classesTerms.assign(filter.terms);
    } catch (const std::exception&) {
        // An unreadable reply is taken as a refused one.
        return;
    }
    if (onFilter) onFilter();
}

void ScheduleRowsController::loadLessons(std::function<void()> onLessons) {
    // value() gives a null entry for a position outside the list, such as -1, and the id is then
    // sent as null.
    const Version version = classesVersions.items().value(versionIndex());
    const Term term = classesTerms.items().value(termIndex());
    Json param = filterParams();
    param["edition_id"] = version ? orNull(version->id) : Json();
    param["term_id"] = term ? orNull(term->id) : Json();
    _lessonCall->send(param, Opening::reply<const Json&>(_open, [this, param, onLessons = std::move(onLessons)](
                                                             const Json& outcome) { onLessonsReply(param, outcome, onLessons); }));
}

void ScheduleRowsController::onLessonsReply(const Json& param, const Json& outcome,
                                            const std::function<void()>& onLessons) {
    logExchange(param, outcome);
    if (isErrorOutcome(outcome)) return;
    try {
        // fromJson() runs before assign(), so a failed parse keeps the earlier lessons.
        classesLessons.assign(ClassesLessonResponse::fromJson(outcome).list);
    } catch (const std::exception&) {
        return;
    }
    if (onLessons) onLessons();
}

bool ScheduleRowsController::checkTimes() {
    if (ScheduleRows::haveTimes(newLessons.items())) return true;
    showFailure(ScheduleRows::kMissingTime);
    return false;
}

void ScheduleRowsController::showFailure(const QString& message) {
    MemberDialogManager& stack = MemberDialogManager::instance();
    // Without a page that set the stack's area the toast goes over the dialog.
    stack.showToast(false, message, {.context = stack.context() ? nullptr : _toastArea.data()});
}

void ScheduleRowsController::sendLessons(const QString& func, Json param, Handlers handlers) {
    // The save is sent for the dialog's opening, which outlives the panel
    // (until its page area goes) and decides what a late answer may do.
    const QObject* context = handlers.context;
    // The lambda holds its own copy of param and the handlers but not this controller, so handling
    // the answer does not itself need the controller to exist.
    agent().call(func, param, context, [param, handlers = std::move(handlers)](const QString&, const Json& outcome) {
        logExchange(param, outcome);
        if (isErrorOutcome(outcome))
            handlers.fail(memberErrorText(outcome));
        else
            handlers.succeed();
    });
}
