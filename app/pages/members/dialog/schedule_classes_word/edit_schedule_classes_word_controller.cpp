/*
 * Holds the editable copy of one existing word plan, from loading it to sending the changes back.
 * initData stores the package and asks for the plan; onPlanReply spreads the answer over the
 * observables that the dialog draws from. User input then changes those same observables and has
 * the counts redone, and wordUpdate builds its request from whatever they hold at that moment.
 * initData has to come first, because both requests read the id from wordDataModel without testing
 * the pointer.
 */
#include "pages/members/dialog/schedule_classes_word/edit_schedule_classes_word_controller.h"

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

// A missing key gives an empty string, so an absent field and an empty one look the same to the
// callers.
QString textOf(const Json& reply, const char* key) {
    const auto it = reply.find(key);
    return it != reply.end() ? toQString(*it) : QString();
}

// A date text of the service, or none when it holds no date.
std::optional<QDate> dateOf(const QString& value) {
    // Empty text is sorted out before parsing; text that cannot be parsed and a date that is not
    // valid both end in the same "no date" below.
    if (value.isEmpty()) return std::nullopt;
    try {
        const QDate date = DateUtil::parse(value).date();
        if (date.isValid()) return date;
    } catch (const DateFormatError&) {
    }
    return std::nullopt;
}

// Only the exact value 1 counts as on: {1, 0, 2} becomes {true, false, false}.
QList<bool> onFlags(const QList<int>& flags) {
    QList<bool> on;
    for (int flag : flags) on.append(flag == 1);
    return on;
}
}  // namespace

EditScheduleClassesWordController::EditScheduleClassesWordController(QObject* parent)
    : WordPlanFormController(parent), _planCall(new LatestCall(QStringLiteral("memberWordPlanGet"), this)) {}

void EditScheduleClassesWordController::onInit() {
    const QDate today = QDate::currentDate();
    startDate = today;
    endDate = today;
    debugLine(text("请求数据：--weekModelList"), Json::array());
}

void EditScheduleClassesWordController::initData(Package package) {
    // An empty model stands in for a null package, so the later reads of wordDataModel->id need no
    // null check; the id is then sent as JSON null.
    wordDataModel = package ? std::move(package) : std::make_shared<model::applied_classes_word_model::Packages>();
    getScheduleClasses();
}

void EditScheduleClassesWordController::getScheduleClasses() {
    const Json param{{"id", wordDataModel->id ? Json(*wordDataModel->id) : Json()}};
    _planCall->send(param, Opening::reply<const Json&>(opening(), [this, param](const Json& outcome) {
                        onPlanReply(param, outcome);
                    }));
}

void EditScheduleClassesWordController::onPlanReply(const Json& param, const Json& outcome) {
    debugLine(text("resust："), outcome);
    // An error or a non-object answer leaves the whole state as it was. On a first load
    // weekModelList is then still empty, which makes wordUpdate return without sending.
    if (!isErrorOutcome(outcome) && outcome.is_object()) {
        // The base comes from the package handed to initData, not from this reply. The total
        // restarts from it because the list of addable textbooks is replaced below.
        baseTotal = wordDataModel->total.value_or(0);
        totalWords = baseTotal;
        const auto info = outcome.find("package");
        packageInfo = info != outcome.end() && info->is_object() ? *info : Json::object();
        // The raw text is kept for display and the parsed date for counting, so an unreadable
        // start is still shown as it came while startDate holds none.
        startText = textOf(outcome, "begin_date");
        startDate = dateOf(startText());
        endText = textOf(outcome, "end_date");
        // A plan without a readable end keeps none: confirming must not move
        // the plan's end to a day nobody picked.
        endDate = dateOf(endText());
        categoryNames = textOf(outcome, "category_names");
        const auto offered = outcome.find("categories");
        categories.assign(offered != outcome.end() ? WordOption::listOf(*offered, false) : QList<WordModel>{});

        // Emptied before the flags are read, so a reload with unusable weekdays cannot leave the
        // chips of an earlier load behind for wordUpdate to send.
        weekModelList.clear();
        weekDayFlags = QList<int>{};
        const auto days = outcome.find("week_days");
        // Anything but seven flags is read as no weekdays at all, so that no
        // chip stands for a day the plan does not name.
        if (const auto flags = days != outcome.end() ? WordPlanCount::mondayFirst(*days) : std::nullopt) {
            weekDayFlags = *flags;
            QList<WordModel> chips;
            // The chip's id is its position in the week, Monday first: flags {1,0,1,0,0,0,0}
            // select the first and third chips.
            for (int i = 0; i < weekNames.size(); ++i) chips.append({i, weekNames[i], std::nullopt, flags->at(i) == 1});
            weekModelList.assign(chips);
            // Without both dates the count is skipped, and the study numbers stay as they were.
            if (startDate() && endDate()) countWeekDays();
        }
    }
    debugLine(text("请求数据："), param);
}

void EditScheduleClassesWordController::getTotalWords() {
    // Summed afresh on each call, so repeated toggling cannot make the total drift: a base of 300
    // with added books of 50 and 70 words gives 420.
    totalWords = baseTotal + WordOption::selectedTotal(categories.items());
    countWeekDays();
}

void EditScheduleClassesWordController::toggleTextbook(int index) {
    if (index < 0 || index >= categories.size()) return;
    // A selection that was never set counts as off, so the first toggle turns it on.
    categories.update(index, [](WordModel& t) { t.isSelect = !t.isSelect.value_or(false); });
    getTotalWords();
}

void EditScheduleClassesWordController::chooseEndDate(QDate day) {
    endDate = day;
    countWeekDays();
}

QString EditScheduleClassesWordController::packageText(const char* key) const {
    return textOf(packageInfo(), key);
}

std::optional<QString> EditScheduleClassesWordController::wordUpdate(Handlers handlers) {
    // Without the plan's weekdays there is nothing to send them from.
    if (weekModelList.size() != weekNames.size()) return std::nullopt;
    // This check also covers the dereference of endDate() in the request. Added textbooks are not
    // checked: an empty id list is sent as it is.
    if (!endDate()) return kNoEndDate;
    const QList<qint64> cids = WordOption::selectedIds(categories.items());
    // The chips are read Monday first and kept that way in weekDayFlags; only the request carries
    // them Sunday first. Monday alone is {1,0,0,0,0,0,0} here and {0,1,0,0,0,0,0} when sent.
    QList<int> flags;
    for (bool on : WordOption::onFlags(weekModelList.items())) flags.append(on ? 1 : 0);
    weekDayFlags = flags;
    const Json param{
        {"id", wordDataModel->id ? Json(*wordDataModel->id) : Json()},
        {"cids", toJsonText(WordPlanCount::jsonListText(cids))},
        {"week_days", toJsonText(WordPlanCount::jsonListText(WordPlanCount::sundayFirst(onFlags(flags))))},
        {"end_date", toJsonText(DateUtil::dateTimeToText(*endDate()))},
    };
    // Sent for the dialog's opening: see ScheduleClassesWordController::submitLesson.
    const QObject* context = handlers.context;
    // The context is read in a statement of its own because the lambda moves `handlers`, and C++
    // does not fix the order in which the arguments of a call are evaluated.
    agent().call(QStringLiteral("memberWordPlanUpdate"), param, context,
                 [param, handlers = std::move(handlers)](const QString&, const Json& outcome) {
                     debugLine(text("resust11111："), outcome);
                     if (isErrorOutcome(outcome))
                         handlers.fail(memberErrorText(outcome));
                     else
                         handlers.succeed();
                     debugLine(text("请求数据："), param);
                 });
    return std::nullopt;
}
