/*
 * Holds the filters, sorting, page and row selection of the arrange-course list and loads its
 * data. A filter choice stores its index and the value to send, then goes through reloadFirstPage
 * and loadData; listParams builds the request from that state, and onListReply puts the decoded
 * page into scheduleData and scheduleList. The option lists arrive by separate calls and may come
 * before or after the rows. Selection lives in the rows themselves, and the batch questions are
 * answered from them by BatchScheduleRule.
 */
#include "pages/arrange_course/arrange_course_controller.h"
#include "pages/members/members_controller.h"

#include "core/base/network/agent.h"
#include "core/base/network/latest_call.h"
#include "core/base/utils/debug_line.h"
#include "pages/arrange_course/batch_schedule_rule.h"

#include <QPointer>

namespace {

// The literals hold Chinese text as UTF-8; the QString returned can take arg() values.
QString text(const char* utf8) { return QString::fromUtf8(utf8); }

template <class T>
const T* entryAt(const ObservableList<model::Ptr<T>>& options, int index) {
    // A cleared choice such as -1, or an index beyond a list that was refilled shorter, gives
    // null. A null entry gives the same answer, so callers need a single test.
    if (index < 0 || index >= options.size()) return nullptr;
    return options.at(index).get();
}

template <class T>
std::optional<qint64> idAt(const ObservableList<model::Ptr<T>>& options, int index) {
    const T* entry = entryAt(options, index);
    // No entry means no id, and listParams then leaves the key out.
    return entry ? std::optional<qint64>(entry->id) : std::nullopt;
}

template <class T>
QString nameAt(const ObservableList<model::Ptr<T>>& options, int index, const char* title) {
    const T* entry = entryAt(options, index);
    // Without a valid choice the filter shows its own title, for example "年级".
    return entry ? entry->name : text(title);
}

}  // namespace

ArrangeCourseController::ArrangeCourseController(QObject* parent)
    : Controller(parent), _list(new LatestCall(QStringLiteral("memberScheduleList"), this)),
      _member(new LatestCall(QStringLiteral("memberGet"), this)) {}

// The first list request does not wait for the options, because it carries only chosen values. The
// two handlers capture nothing, so they can still run after the controller is gone.
void ArrangeCourseController::onInit() {
    plainLine(text("ArrangeCourseController onInit - 开始初始化"));
    // Three different functions: none of them holds up another.
    getMemberScheduleFilter({
        .onSuccess =
            [](const MemberScheduleFilterData& data) {
                plainLine(text("筛选数据获取成功 - 年级: %1, 科目: %2, 班型: %3")
                              .arg(data.grades.size())
                              .arg(data.subjects.size())
                              .arg(data.types.size()));
            },
        .onError = [](const QString&) { plainLine(text("筛选数据获取失败")); },
    });
    fetchEmployees();
    loadData();
}

// Fills the three option lists and reports to the caller's handlers. The controller is captured by
// a guarded pointer: if it has been destroyed by the time of the reply, the lists are skipped but
// the caller still gets its answer.
void ArrangeCourseController::getMemberScheduleFilter(ReplyHandlers<const MemberScheduleFilterData&> handlers) {
    QPointer<ArrangeCourseController> self(this);
    agent().call(QStringLiteral("memberScheduleListFilter"), Json::object(), nullptr,
                 [self, handlers = std::move(handlers)](const QString&, const Json& outcome) {
                     if (isErrorOutcome(outcome)) {
                         handlers.fail(memberErrorText(outcome));
                     } else {
                         try {
                             // The whole reply is decoded before a list is touched, so an
                             // unreadable one leaves all three as they were.
                             const MemberScheduleFilterData data = MemberScheduleFilterData::fromJson(outcome);
                             if (self) {
                                 // The chosen positions stay as they are.
                                 self->gradeOptions.assign(data.grades);
                                 self->subjectOptions.assign(data.subjects);
                                 self->classTypeOptions.assign(data.types);
                             }
                             handlers.succeed(data);
                         } catch (const std::exception& e) {
                             debugLine(text("筛选数据解析失败: ") + QString::fromUtf8(e.what()) + text(" 原始数据: "),
                                       outcome);
                             handlers.fail(QString::fromUtf8(e.what()));
                         }
                     }
                     debugLine(text("请求数据："), text("{}"));
                 });
}

void ArrangeCourseController::fetchEmployees() {
    agent().call(QStringLiteral("staffList"), Json::object(), this,
                 [this](const QString&, const Json& outcome) { onStaffReply(outcome); });
}

// Accepts the rows either as a bare list or as the "data" list of an object. The error test comes
// first, so an error reply is not searched for rows.
void ArrangeCourseController::onStaffReply(const Json& outcome) {
    debugLine(text("员工列表接口数据："), outcome);
    const Json* rows = nullptr;
    if (isErrorOutcome(outcome)) {
        plainLine(text("获取员工列表失败"));
    } else if (outcome.is_array()) {
        rows = &outcome;
    } else if (outcome.is_object() && outcome.contains("data") && outcome["data"].is_array()) {
        rows = &outcome["data"];
    } else {
        plainLine(text("员工数据格式不正确"));
    }
    if (rows) {
        try {
            // Rows are gathered in a local list and moved over only when all have been decoded.
            // One row that throws therefore keeps the earlier staff options instead of leaving
            // half a list.
            QList<Ptr<Staffs>> staff;
            for (const Json& row : *rows) staff.append(std::make_shared<Staffs>(Staffs::fromJson(row)));
            staffOptions = std::move(staff);
            plainLine(text("成功解析员工数据，共%1条").arg(staffOptions.size()));
        } catch (const std::exception& e) {
            debugLine(text("员工数据解析失败: ") + QString::fromUtf8(e.what()) + text(" 原始数据: "), outcome);
        }
    }
    debugLine(text("请求员工列表数据："), text("{}"));
}

// Optional filters appear only when set, while order, schedule and page are sent with every
// request. With grade 3, the first state entry, descending order and page 1, the result holds
// grade_id 3, order "DESC", schedule 1 and page 1.
Json ArrangeCourseController::listParams() const {
    Json param = Json::object();
    if (gradeId) param["grade_id"] = *gradeId;
    if (subjectId) param["subject_id"] = *subjectId;
    if (typeId) param["type_id"] = *typeId;
    // A cleared type filter sends the empty text, which is not "no value".
    if (trialText) param["trial"] = toJsonText(*trialText);
    if (staffId) param["staff_id"] = *staffId;
    param["order"] = isDesc() ? "DESC" : "ASC";
    param["schedule"] = scheduleState;
    param["page"] = currentPage();
    return param;
}

void ArrangeCourseController::loadData() {
    const Json param = listParams();
    debugLine(text("loadData - 当前页码: %1, 请求参数: ").arg(currentPage()), param);
    QPointer<ArrangeCourseController> self(this);
    // The parameters are captured by value, so the reply is logged with the request it belongs to
    // even if the filters have changed meanwhile.
    _list->send(param, [self, param](const Json& outcome) {
        if (self) self->onListReply(param, outcome);
    });
}

// An error reply changes neither the page data nor the rows, so the table keeps its last content.
// `isSelectAll` is not touched here either; syncSelectAll brings it in line with new rows.
void ArrangeCourseController::onListReply(const Json& param, const Json& outcome) {
    debugLine(text("接口数据："), outcome);
    if (!isErrorOutcome(outcome)) {
        try {
            ArrangeScheduleData data = ArrangeScheduleData::fromJson(outcome);
            // Copied before `data` is moved from, since its list must not be read afterwards.
            const auto rows = data.list;
            // Set before the rows, so code that reacts to the new rows finds the totals of the
            // same page.
            scheduleData = std::move(data);
            scheduleList.assign(rows);
            // The decoded page is what the reply held.
            debugLine(text("scheduleData："), outcome);
            plainLine(text("数据长度 - : %1").arg(rows.size()));
            plainLine(text("数据加载完成 - 当前页: %1, 总页数: %2, 数据条数: %3")
                          .arg(currentPage())
                          .arg(scheduleData->totalPage)
                          .arg(rows.size()));
        } catch (const std::exception&) {
            // An unreadable reply keeps what is shown.
        }
    }
    debugLine(text("请求数据："), param);
}

void ArrangeCourseController::reloadFirstPage() {
    // A changed filter can leave fewer pages than the current number. The page is set before
    // loading because listParams reads it.
    currentPage = 1;
    loadData();
}

// The id is stored before the reload, so the request already carries it. An index outside the
// options clears the filter, and the returned text is what the filter then shows. The subject and
// grade choices work alike.
QString ArrangeCourseController::onSelectClassType(int index) {
    classTypeIndex = index;
    typeId = idAt(classTypeOptions, index);
    reloadFirstPage();
    return nameAt(classTypeOptions, index, "班型");
}

QString ArrangeCourseController::onSelectSubject(int index) {
    subjectIndex = index;
    subjectId = idAt(subjectOptions, index);
    reloadFirstPage();
    return nameAt(subjectOptions, index, "科目");
}

QString ArrangeCourseController::onSelectGrade(int index) {
    gradeIndex = index;
    gradeId = idAt(gradeOptions, index);
    reloadFirstPage();
    return nameAt(gradeOptions, index, "年级");
}

QString ArrangeCourseController::onSelectType(int index) {
    typeIndex = index;
    // After this call `trialText` is set whatever the index, so "trial" is sent from then on: a
    // name for 0 or 1, the empty text for anything else.
    trialText = index == 0 || index == 1 ? trialNames.at(index) : QString();
    reloadFirstPage();
    return index == 0 || index == 1 ? trialNames.at(index) : text("类型");
}

QString ArrangeCourseController::onSelectStaff(int index) {
    staffIndex = index;
    const bool known = index >= 0 && index < staffOptions.size();
    // The id of a staff entry is itself optional; an entry without one leaves "staff_id" out, just
    // as a cleared choice does.
    staffId = known ? staffOptions.at(index)->id : std::nullopt;
    reloadFirstPage();
    return getStaffsName();
}

QString ArrangeCourseController::onSelectState(int index) {
    stateIndex = index;
    // The sent number is not the index: entry 0 sends 1, entry 1 sends 2, and any other index,
    // such as -1, sends 0.
    scheduleState = index == 0 ? 1 : index == 1 ? 2 : 0;
    reloadFirstPage();
    return getStateName();
}

QString ArrangeCourseController::getStaffsName() const {
    // The title also stands in for a staff entry that has no name.
    if (staffIndex < 0 || staffIndex >= staffOptions.size() || !staffOptions.at(staffIndex)->name) return text("督导");
    return *staffOptions.at(staffIndex)->name;
}

QString ArrangeCourseController::getStateName() const {
    return stateIndex >= 0 && stateIndex < stateNames.size() ? stateNames.at(stateIndex) : text("状态");
}

// Unlike a filter choice, this keeps the page number and asks for the same page in the other
// order.
void ArrangeCourseController::toggleOrder() {
    isDesc = !isDesc();
    loadData();
}

// The page is taken as given, without a range check, and filters and order stay.
void ArrangeCourseController::onPageChanged(int page) {
    plainLine(text("分页组件回调 - 点击页码: %1").arg(page));
    currentPage = page;
    loadData();
}

// Covers just the rows now in `scheduleList`, that is the loaded page.
void ArrangeCourseController::toggleSelectAll(bool value) {
    isSelectAll = value;
    for (const auto& row : scheduleList) row->isSelect = value;
    // The rows are changed through their pointers, which the list cannot notice, so it is told
    // once after the loop.
    scheduleList.refresh();
}

// An index outside the list is ignored. `isSelectAll` is left alone; syncSelectAll compares it
// with the rows.
void ArrangeCourseController::toggleItemSelection(int index) {
    if (index < 0 || index >= scheduleList.size()) return;
    scheduleList.update(index, [](Ptr<ScheduleItem>& row) { row->isSelect = !row->isSelect; });
}

void ArrangeCourseController::syncSelectAll() {
    // An empty list does not count as fully selected.
    bool all = !scheduleList.isEmpty();
    for (const auto& row : scheduleList) all = all && row->isSelect;
    // The flag is written only when it disagrees with the rows. With three rows ticked and the
    // flag off it turns on, and a second call then finds both equal and does nothing.
    if (all && !isSelectAll()) toggleSelectAll(true);
    else if (!all && isSelectAll()) toggleSelectAll(false);
}

// This and the queries below are worked out from the current rows at each call. Nothing is stored,
// so there is no result to renew after a selection change.
QList<ArrangeCourseController::Ptr<ArrangeCourseController::ScheduleItem>> ArrangeCourseController::selectedItems() const {
    return BatchScheduleRule::selected(scheduleList());
}
int ArrangeCourseController::selectedCount() const { return BatchScheduleRule::selectedCount(scheduleList()); }
bool ArrangeCourseController::hasScheduledCourse() const { return BatchScheduleRule::hasScheduledCourse(scheduleList()); }
bool ArrangeCourseController::isSelectedSameCourse() const {
    return BatchScheduleRule::isSelectedSameCourse(scheduleList());
}
bool ArrangeCourseController::isBatchScheduleEnabled() const {
    return BatchScheduleRule::isBatchScheduleEnabled(scheduleList());
}
// Uses the same rows as isBatchScheduleEnabled, so text and state agree when both are read
// together, as the bottom bar does.
QString ArrangeCourseController::batchScheduleButtonText() const { return BatchScheduleRule::buttonText(scheduleList()); }
