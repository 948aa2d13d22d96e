/*
 * Gathers the choices for a new word plan and sends them. One filter request brings all stages,
 * versions and textbooks, which are kept as two JSON maps; later choices are looked up there
 * without asking again. The choices cascade: a stage fills the versions, a version fills the
 * textbooks, and each step first clears what depends on it. Ticked textbooks, dates and weekdays
 * feed the counts, and submitLesson checks the same state before building the request.
 */
#include "pages/members/dialog/schedule_classes_word/schedule_classes_word_controller.h"

#include "common/widget/opening.h"
#include "core/base/network/agent.h"
#include "core/base/network/latest_call.h"
#include "core/base/utils/debug_line.h"
#include "pages/members/dialog/schedule_classes_word/word_option.h"
#include "pages/members/dialog/schedule_classes_word/word_plan_count.h"
#include "pages/members/members_controller.h"
#include "tools/date_util.h"

#include <QPointer>

namespace {
QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// Anything but an object under the key, or a reply that is no object itself, becomes an empty
// object. packageMap and categoryMap can thus be searched and iterated without further type
// checks.
Json objectOr(const Json& reply, const char* key) {
    if (!reply.is_object()) return Json::object();
    const auto it = reply.find(key);
    return it != reply.end() && it->is_object() ? *it : Json::object();
}
}  // namespace

ScheduleClassesWordController::ScheduleClassesWordController(QObject* parent)
    : WordPlanFormController(parent), _filterCall(new LatestCall(QStringLiteral("memberWordPlanFilter"), this)) {}

QString ScheduleClassesWordController::optionName(const WordModel& option) {
    return option.name && !option.name->isEmpty() ? *option.name : QStringLiteral("--");
}

void ScheduleClassesWordController::initData(Enrolment enrolment) {
    // Both indexes go to -1 because the lists they point into are emptied by scheduleFilter below
    // and filled only when the reply arrives.
    stageIndex = -1;
    versionIndex = -1;
    const QDate today = QDate::currentDate();
    startDate = today;
    endDate = today;
    wordsPerStudyDay = 0;
    studyDays = 0;
    QList<WordModel> chips;
    // A new plan starts with every weekday selected; the id is the position in weekNames.
    for (int i = 0; i < weekNames.size(); ++i) chips.append({i, weekNames[i], std::nullopt, true});
    weekModelList.assign(chips);
    wordDataModel = enrolment ? std::move(enrolment)
                              : std::make_shared<model::applied_classes_word_model::MemberEnrollWordData>();
    // Called once the dates and the weekday chips are in place, so the count does not run on those
    // of an earlier use.
    countWeekDays();
    scheduleFilter();
}

void ScheduleClassesWordController::scheduleFilter() {
    // Emptied before the request goes out, so the options of an earlier load cannot be chosen
    // meanwhile. After an error reply the lists simply stay empty.
    stages.clear();
    versions.clear();
    textbooks.clear();
    _filterCall->send(Json::object(),
                      Opening::reply<const Json&>(opening(), [this](const Json& outcome) { onFilterReply(outcome); }));
}

void ScheduleClassesWordController::onFilterReply(const Json& outcome) {
    debugLine(text("接口数据："), outcome);
    debugLine(text("请求数据："), Json::object());
    if (isErrorOutcome(outcome)) return;
    // "package" maps a stage name to its versions, and "category" maps a version id, written as
    // text, to its textbooks.
    packageMap = objectOr(outcome, "package");
    categoryMap = objectOr(outcome, "category");
    QList<WordModel> names;
    qint64 position = 0;
    for (const auto& [key, value] : packageMap.items())
        names.append({position++, QString::fromStdString(key), std::nullopt, std::nullopt});
    stages.assign(names);
    // Without a stage nothing is selected and stageIndex stays -1; otherwise the first stage is
    // chosen and getSecondData carries on down to its first version and textbooks.
    if (names.isEmpty()) return;
    stageIndex = 0;
    getSecondData();
}

// Rebuilds everything below the stage. A stage with three versions ends with versionIndex 0 and
// that version's textbooks. An index out of range, or a name without an entry, ends with no
// versions, versionIndex -1 and no textbooks.
void ScheduleClassesWordController::getSecondData() {
    clearWordData();
    versions.clear();
    versionIndex = -1;
    const int stage = stageIndex();
    if (stage >= 0 && stage < stages.size()) {
        // The stage name doubles as the key into packageMap, so it must stay exactly as
        // onFilterReply read it; a name altered for display would find nothing.
        const std::string key = stages[stage].name.value_or(QString()).toStdString();
        const auto it = packageMap.find(key);
        if (it != packageMap.end()) versions.assign(WordOption::listOf(*it, std::nullopt));
    }
    if (!versions.isEmpty()) versionIndex = 0;
    getCategoryData();
}

void ScheduleClassesWordController::getCategoryData() {
    clearWordData();
    // Cleared ahead of the early returns, so a version that cannot be resolved leaves no textbooks
    // of the previous one, and submitLesson then refuses for want of a selection.
    textbooks.clear();
    const int version = versionIndex();
    if (version < 0 || version >= versions.size()) return;
    const auto id = versions[version].id;
    if (!id) return;
    // JSON object keys are text, so the numeric id is converted first: version 12 is looked up as
    // "12".
    const auto it = categoryMap.find(std::to_string(*id));
    if (it == categoryMap.end()) return;
    textbooks.assign(WordOption::listOf(*it, false));
}

// studyDays is left alone, since a change of stage, version or textbook moves neither the dates
// nor the weekdays.
void ScheduleClassesWordController::clearWordData() {
    totalWords = 0;
    wordsPerStudyDay = 0;
}

void ScheduleClassesWordController::getTotalWords() {
    clearWordData();
    // The new total has to be set before countWeekDays runs. Ticked books of 40 and 60 words give
    // 100.
    totalWords = WordOption::selectedTotal(textbooks.items());
    countWeekDays();
}

bool ScheduleClassesWordController::isSelectWeekFuc() const {
    const QList<bool> flags = WordOption::onFlags(weekModelList.items());
    return flags.contains(true);
}

QString ScheduleClassesWordController::obtainDateText(std::optional<QDate> date) {
    return WordPlanCount::obtainDateText(date);
}

void ScheduleClassesWordController::chooseStage(int index) {
    // The index is stored unchecked; getSecondData tests its range before using it.
    stageIndex = index;
    getSecondData();
}

void ScheduleClassesWordController::chooseVersion(int index) {
    versionIndex = index;
    getCategoryData();
}

void ScheduleClassesWordController::toggleTextbook(int index) {
    if (index < 0 || index >= textbooks.size()) return;
    textbooks.update(index, [](WordModel& t) { t.isSelect = !t.isSelect.value_or(false); });
    getTotalWords();
}

void ScheduleClassesWordController::chooseStartDate(QDate day) {
    startDate = day;
    // The day is stored in either case, but with no weekday selected the count is skipped and the
    // study numbers keep their last values.
    if (isSelectWeekFuc()) countWeekDays();
}

void ScheduleClassesWordController::chooseEndDate(QDate day) {
    endDate = day;
    if (isSelectWeekFuc()) countWeekDays();
}

// The checks run in a fixed order and the first failure is returned: no textbook ticked, no end
// date, no weekday. Nothing is sent in those cases. An empty return means that the request went
// out, not that it succeeded.
std::optional<QString> ScheduleClassesWordController::submitLesson(Handlers handlers) {
    const QList<qint64> cids = WordOption::selectedIds(textbooks.items());
    if (cids.isEmpty()) return kNoTextbook;
    if (!endDate()) return kNoEndDate;
    const QList<int> weekDays = WordPlanCount::sundayFirst(WordOption::onFlags(weekModelList.items()));
    // The order of the flags does not matter to this test, so it can use the Sunday-first list
    // that is sent.
    if (!weekDays.contains(1)) return kNoWeekday;

    const int version = versionIndex();
    const auto versionId = version >= 0 && version < versions.size() ? versions[version].id : std::nullopt;
    // A missing start date is sent as empty text, whereas the end date was checked above and can
    // be dereferenced. A missing enrolment id goes out as JSON null.
    const Json param{
        {"order_id", wordDataModel && wordDataModel->id ? Json(*wordDataModel->id) : Json()},
        {"package_id", toJsonText(versionId ? QString::number(*versionId) : QString())},
        {"cids", toJsonText(WordPlanCount::jsonListText(cids))},
        {"week_days", toJsonText(WordPlanCount::jsonListText(weekDays))},
        {"begin_date", toJsonText(startDate() ? DateUtil::dateTimeToText(*startDate()) : QString())},
        {"end_date", toJsonText(DateUtil::dateTimeToText(*endDate()))},
    };
    // Sent for the dialog's opening, which outlives the dialog (until its
    // page area goes) and decides what a late answer does.
    const QObject* context = handlers.context;
    agent().call(QStringLiteral("memberWordPlanAdd"), param, context,
                 [param, handlers = std::move(handlers)](const QString&, const Json& outcome) {
                     // Each answer leads to just one of the two handlers; `param` is captured only
                     // for the debug line after them.
                     if (isErrorOutcome(outcome))
                         handlers.fail(memberErrorText(outcome));
                     else
                         handlers.succeed();
                     debugLine(text("接口数据："), outcome);
                     debugLine(text("请求数据："), param);
                 });
    return std::nullopt;
}
