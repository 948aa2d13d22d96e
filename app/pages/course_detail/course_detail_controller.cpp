/*
 * Runs the class board: it loads the lists, joins live status rows to the cards by member id, and
 * sends the sign, print and delete requests. getMemberSignList empties the board and applyBoard
 * refills it, while the timer repeats only the live status part. Print requests go through a queue
 * into one list per member; what is printed or deleted from them is reported by sendCommit, which
 * then reloads that member's list. Work that waits on the service or on a dialog can outlast the
 * controller, so it holds a QPointer to it and tests that before touching a member.
 */
#include "pages/course_detail/course_detail_controller.h"

#include "common/widget/custom_print_popup/custom_print_popup.h"
#include "common/widget/custom_toast.h"
#include "common/widget/page_overlay_dialog.h"
#include "core/base/network/agent.h"
#include "core/base/network/latest_call.h"
#include "pages/course_detail/course_detail_dialog.h"
#include "pages/members/provider/common_member_detail_show.h"
#include "pages/members/provider/member_dialog_manager.h"
#include "tools/download_util.h"
#include "tools/storage_service.h"

#include <QCoroTask>

namespace {
using model::member_sign_list_model::CacheData;
using model::member_sign_list_model::MemberPrint;
using model::member_sign_list_model::Sign;
using model::member_sign_list_model::Statistic;

const QString kListFunc = QStringLiteral("memberSignList");
const QString kRefreshFunc = QStringLiteral("memberSignRefresh");
const QString kUpdateFunc = QStringLiteral("memberSignUpdate");
const QString kDetailFunc = QStringLiteral("memberSignDetail");
const QString kPrintListFunc = QStringLiteral("memberSignPrintList");
const QString kCommitFunc = QStringLiteral("printCommit");
// Takes the place of a missing member id where a plain number is needed, as a hash key or a
// highlight. runPrintLoads turns it back into a null before asking the service.
constexpr qint64 kNoMember = -1;
constexpr int kPrinted = 1;
constexpr int kDeleted = 2;

// Accepts a null pointer, so the result of a key lookup can be passed in directly. Callers have
// emptied their lists beforehand, so a false here leaves them empty.
bool nonEmptyList(const Json* value) { return value && value->is_array() && !value->empty(); }

// Elements that are not objects are skipped, so the result can be shorter than the input and its
// indexes need not match.
template <class T> QList<T> decodeAll(const Json& list) {
    QList<T> out;
    for (const Json& item : list)
        if (item.is_object()) out.append(T::fromJson(item));
    return out;
}

// The ids travel as JSON text inside a string, not as an array: 3 and 5 become "[3,5]".
QString idsText(const QList<qint64>& ids) {
    Json list = Json::array();
    for (qint64 id : ids) list.push_back(id);
    return QString::fromStdString(list.dump());
}

// The member id goes along only with a print report; a delete report carries just the ids and the
// status.
Json commitParam(const QList<qint64>& ids, int status, const model::OptInt& memberId) {
    Json param = {{"ids", idsText(ids).toStdString()}, {"status", status}};
    if (status == kPrinted) param["member_id"] = model::encode::orNull(memberId);
    return param;
}

// A print that ended after its board had gone: the service still learns
// of it, or its requests would stay open and be printed again.
QCoro::Task<> reportPrintedUnattended(Json param) { co_await agent().acceptedCallInTurn(kCommitFunc, param); }

// Selected items without an id cannot be reported and are left out, so a selection made up only of
// those counts as empty.
QList<qint64> selectedIds(const QList<MemberPrint>& items) {
    QList<qint64> ids;
    for (const MemberPrint& item : items)
        if (item.isSelected && item.id) ids.append(*item.id);
    return ids;
}
}

CourseDetailController::CourseDetailController(QObject* parent)
    : Controller(parent),
      // A dropped call, a status other than 200 and a network failure leave
      // the board as its clearing step left it, without a word; only the
      // service's own error maps are shown.
      _boardCall(new LatestCall(kListFunc, this, LatestCall::Failures::silent)),
      _detailCall(new LatestCall(kDetailFunc, this, LatestCall::Failures::silent)) {
    refreshTimer.setInterval(kRefreshIntervalMs);
    connect(&refreshTimer, &QTimer::timeout, this, &CourseDetailController::getStatusRefreshList);
}

CourseDetailController::~CourseDetailController() = default;

// The first tick comes one full interval later and refreshes only the live statuses. The lists
// themselves are loaded by getMemberSignList.
void CourseDetailController::onInit() { refreshTimer.start(); }

void CourseDetailController::onClose() {
    refreshTimer.stop();
    if (_printPopup) _printPopup->close();
}

// Creates the list on first use, so callers never get a missing one. Each list sits behind a
// shared_ptr, so a reference handed out stays valid when the hash grows and moves its entries.
ObservableList<MemberPrint>& CourseDetailController::printList(const model::OptInt& memberId) {
    const qint64 key = memberId.value_or(kNoMember);
    auto& list = _printLists[key];
    if (!list) list = std::make_shared<ObservableList<MemberPrint>>();
    return *list;
}

void CourseDetailController::showFailure(const Json& outcome) {
    MemberDialogManager::instance().showToast(false, errorTextOf(outcome).value_or(QString()),
                                              {.context = _page.data()});
}

// Everything is emptied before the request goes out because applyBoard fills only what the reply
// carries. Without this, a reply lacking "statistic" or "cache_data" would leave old values beside
// new cards.
void CourseDetailController::getMemberSignList() {
    statistic = Statistic{};
    signList.clear();
    noSignList.clear();
    cacheDataList.clear();
    memberIdList.clear();
    _boardCall->send(Json::object(), [this](const Json& outcome) { applyBoard(outcome); });
}

void CourseDetailController::applyBoard(const Json& outcome) {
    if (isErrorOutcome(outcome)) {
        showFailure(outcome);
        return;
    }
    if (!outcome.is_object()) return;
    if (const Json* stat = model::decode::find(outcome, "statistic"); stat && stat->is_object())
        statistic = Statistic::fromJson(*stat);
    QList<model::OptInt> ids;
    QList<model::OptInt> waitingIds;
    QList<SignPtr> signedCards;
    QList<SignPtr> waitingCards;
    if (const Json* rows = model::decode::find(outcome, "sign"); nonEmptyList(rows))
        for (const Sign& sign : decodeAll<Sign>(*rows)) {
            signedCards.append(std::make_shared<Sign>(sign));
            ids.append(sign.memberId);
        }
    if (const Json* rows = model::decode::find(outcome, "no_sign"); nonEmptyList(rows))
        for (const Sign& sign : decodeAll<Sign>(*rows)) {
            waitingCards.append(std::make_shared<Sign>(sign));
            waitingIds.append(sign.memberId);
        }
    signList.assign(signedCards);
    noSignList.assign(waitingCards);
    // Signed members come first: signed 7 and 9 with waiting 4 give 7, 9, 4. A record without a
    // member id still takes its place here.
    memberIdList.assign(ids + waitingIds);
    if (const Json* rows = model::decode::find(outcome, "cache_data"); nonEmptyList(rows))
        cacheDataList.assign(decodeAll<CacheData>(*rows));
    // Has to come last, since it joins both card lists with cacheDataList as they stand at this
    // moment.
    toSetSignAndNoSignDataStatus();
}

// Attaches to each card its own copy of the live row with the same member id. If several rows
// match, the last one wins.
void CourseDetailController::toSetSignAndNoSignDataStatus() {
    for (auto* list : {&signList, &noSignList}) {
        for (const SignPtr& sign : list->items()) {
            // Dropped first, so a member who no longer has a row loses the old status instead of
            // keeping it.
            sign->cacheData.reset();
            for (const CacheData& row : cacheDataList.items())
                if (row.memberId == sign->memberId) sign->cacheData = std::make_shared<CacheData>(row);
        }
        // The records were changed in place behind their pointers, which the list cannot notice by
        // itself.
        list->refresh();
    }
}

void CourseDetailController::getStatusRefreshList() {
    // The cards hold copies of their rows, so emptying this list does not take away the statuses
    // they show while the call is under way.
    cacheDataList.clear();
    agent().call(kRefreshFunc, Json::object(), this, [this](const QString&, const Json& outcome) {
        // A failed refresh leaves the statuses attached before.
        if (isErrorOutcome(outcome)) return;
        // A reply without rows is not a failure: the list stays empty and the join below then
        // removes the status from the cards.
        if (nonEmptyList(&outcome)) cacheDataList.assign(decodeAll<CacheData>(outcome));
        toSetSignAndNoSignDataStatus();
    });
}

// One call serves both directions; the request names the member and the partner but not whether
// this is a sign-in or a sign-out.
void CourseDetailController::signInOrSignOut(const SignPtr& sign) {
    if (!sign) return;
    const Json param = {{"member_id", model::encode::orNull(sign->memberId)},
                        {"partner_id", model::encode::orNull(sign->partnerId)}};
    // The id is carried over rather than the record, because the reload after a success replaces
    // the Sign objects and only the id still leads to the card.
    const qint64 highlight = sign->memberId.value_or(kNoMember);
    agent().call(kUpdateFunc, param, this, [this, highlight](const QString&, const Json& outcome) {
        if (isErrorOutcome(outcome)) {
            showFailure(outcome);
            return;
        }
        // The highlight and the flash counter are set before the reload, so they are already in
        // place when the new cards arrive.
        highlightMemberId = highlight;
        flashCount = 0;
        getMemberSignList();
    });
}

// Notes the requested member before the reply comes and empties the shown day, so detailMemberId
// is ahead of `member` while the call is under way. After a failure the fields stay empty.
void CourseDetailController::getMemberSignDetail(qint64 memberId) {
    _detailMemberId = memberId;
    member = Member{};
    mistakeCount = 0;
    totalMinutes = QString();
    enrollList.clear();
    learnList.clear();
    signDetailList.clear();
    _detailCall->send({{"member_id", memberId}}, [this](const Json& outcome) { applyDetail(outcome); });
}

void CourseDetailController::applyDetail(const Json& outcome) {
    if (isErrorOutcome(outcome)) {
        showFailure(outcome);
        return;
    }
    if (!outcome.is_object()) return;
    if (const Json* m = model::decode::find(outcome, "member"); m && m->is_object()) member = Member::fromJson(*m);
    mistakeCount = model::decode::tolerantInt(outcome, "mistake_count").value_or(0);
    // The service may send the minutes as text or as a whole number: "1.30" is kept as it is and
    // 90 becomes "90". Any other type leaves the text empty.
    const Json* minutes = model::decode::find(outcome, "total_minutes");
    if (minutes && minutes->is_string()) totalMinutes = QString::fromStdString(minutes->get<std::string>());
    else if (minutes && minutes->is_number_integer()) totalMinutes = QString::number(minutes->get<qint64>());
    if (const Json* rows = model::decode::find(outcome, "enroll_list"); nonEmptyList(rows))
        enrollList.assign(decodeAll<Enroll>(*rows));
    if (const Json* rows = model::decode::find(outcome, "result"); nonEmptyList(rows))
        learnList.assign(decodeAll<Learn>(*rows));
    if (const Json* rows = model::decode::find(outcome, "sign_list"); nonEmptyList(rows))
        signDetailList.assign(decodeAll<SignDetail>(*rows));
}

// Empties the member's list and queues a load under a new ticket. If member 7 is asked for twice,
// with tickets 1 and 2, _printTickets holds 2 for that member, and runPrintLoads drops the load
// with ticket 1 whether it is still queued or already answered.
void CourseDetailController::getPrintList(const SignPtr& sign, bool isPrintRefresh) {
    if (!sign) return;
    const qint64 memberId = sign->memberId.value_or(kNoMember);
    printList(sign->memberId).clear();
    const quint64 ticket = ++_nextTicket;
    _printTickets[memberId] = ticket;
    _printLoads.push_back({memberId, isPrintRefresh, ticket});
    // A running loop picks up the new entry from the queue by itself; starting a second one would
    // put two calls of the same name on their way.
    if (!_printLoading) runPrintLoads();
}

// One request list at a time (the service takes one call of a name at a
// time); each reply fills only the list of the member it was asked for, and
// only when no newer load of that member was asked for since.
QCoro::Task<> CourseDetailController::runPrintLoads() {
    QPointer<CourseDetailController> self(this);
    // Set before the first wait, so a getPrintList call made during that wait only adds to the
    // queue.
    _printLoading = true;
    while (self && !_printLoads.empty()) {
        const PrintLoad load = _printLoads.front();
        _printLoads.pop_front();
        // A load that was overtaken while queued is skipped without asking the service.
        if (_printTickets.value(load.memberId) != load.ticket) continue;
        const Json param = {{"member_id", load.memberId == kNoMember ? Json() : Json(load.memberId)}};
        const std::optional<Json> reply = co_await agent().acceptedCallInTurn(kPrintListFunc, param);
        // The controller may have gone during the wait, so this test comes before any use of its
        // members.
        if (!self) co_return;
        if (!reply || _printTickets.value(load.memberId) != load.ticket) continue;
        const Json& outcome = *reply;
        if (isErrorOutcome(outcome)) {
            showFailure(outcome);
            continue;
        }
        if (!nonEmptyList(&outcome)) continue;
        QList<MemberPrint> items;
        // The reply is a list of groups, each with its own "items"; they are joined into one flat
        // list in the order received.
        for (const Json& group : outcome) {
            const Json* groupItems = model::decode::find(group, "items");
            if (!nonEmptyList(groupItems)) continue;
            for (MemberPrint item : decodeAll<MemberPrint>(*groupItems)) {
                // Requests start out selected, except in the reload after a print, where they come
                // back unselected.
                item.isSelected = !load.isPrintRefresh;
                items.append(item);
            }
        }
        auto& list = printList(load.memberId == kNoMember ? model::OptInt() : model::OptInt(load.memberId));
        list.assign(items);
    }
    if (self) _printLoading = false;
}

// "report" becomes "report.pdf", while a name that already contains ".pdf" is kept.
QString CourseDetailController::printFileName(const QString& name) {
    return name.contains(QStringLiteral(".pdf")) ? name : name + QStringLiteral(".pdf");
}

void CourseDetailController::toPrintNew(const SignPtr& sign, QWidget* context, int tag) {
    if (!sign) return;
    QStringList urls;
    QStringList names;
    QList<model::OptInt> ids;
    // The three lists run in parallel, one entry for each selected request. A missing address or
    // id still takes its slot, so that the print outcome can be matched to the ids by position.
    for (const MemberPrint& item : printList(sign->memberId).items()) {
        if (!item.isSelected) continue;
        urls.append(item.pdf.value_or(QString()));
        names.append(printFileName(item.name.value_or(QString())));
        ids.append(item.id);
    }
    if (urls.isEmpty()) {
        showCustomToast(context, kChooseText, {.isError = true});
        return;
    }
    printerToPrintPopup(context, urls, names, sign, tag, ids, printPanels.value(entryKey(sign)));
}

void CourseDetailController::printerToPrintPopup(QWidget* context, const QStringList& urls, const QStringList& names,
                                                 const SignPtr& sign, int tag, QList<model::OptInt> ids,
                                                 Opening* panel) {
    QPointer<CourseDetailController> self(this);
    QPointer<QWidget> area(context);
    // The callback runs when the print ends, perhaps long after this call. The controller, the
    // widget and the panel are therefore held by QPointer, which turns null if one of them is
    // destroyed in between.
    _printPopup = CustomPrintPopup::openFor(this, context, urls, names,
                              [self, area, sign, tag, ids, panel = QPointer<Opening>(panel)](const PrintOutcome& outcome) {
                                  // A request whose document was left out of the job stays open.
                                  QList<qint64> printed;
                                  for (const model::OptInt& id : outcome.ofPrinted(ids))
                                      if (id) printed.append(*id);
                                  // With no document printed there is nothing to report, and the
                                  // requests stay open.
                                  if (printed.isEmpty()) return;
                                  if (self) self->toCommitPrint(area, sign, tag, printed, panel);
                                  else reportPrintedUnattended(commitParam(printed, kPrinted, sign->memberId));
                              });
}

void CourseDetailController::toCommitPrint(QWidget* context, const SignPtr& sign, int tag, QList<qint64> ids,
                                           Opening* panel) {
    sendCommit({.ids = std::move(ids), .status = kPrinted, .sign = sign, .tag = tag, .context = context,
                .opening = commitOpening(panel)});
}

Opening* CourseDetailController::commitOpening(Opening* panel) {
    // sendCommit takes a null opening as a sign to stop after the answer. A report without a panel
    // therefore gets an opening of its own, with the controller as parent, so that the reload
    // still happens.
    return panel ? panel : new Opening(this);
}

void CourseDetailController::printCommitAndDelete(const SignPtr& sign, QWidget* dialogContext, int tag) {
    if (!sign) return;
    // The ids are copied now, so a selection changed while the report is under way does not alter
    // it.
    const QList<qint64> ids = selectedIds(printList(sign->memberId).items());
    if (ids.isEmpty()) {
        showCustomToast(dialogContext, kChooseText, {.isError = true});
        return;
    }
    sendCommit({.ids = ids, .status = kDeleted, .sign = sign, .tag = tag, .context = dialogContext,
                .opening = commitOpening(printPanels.value(entryKey(sign)))});
}

// Each report is its own call: the service client sends the reports of the
// board and of the top bar's list one after the other, in the order made, so
// none is refused for another still on its way, and a report made just
// before the board goes still reaches the service.
QCoro::Task<> CourseDetailController::sendCommit(Commit commit) {
    QPointer<CourseDetailController> self(this);
    // `commit.sign` must not be null here; toPrintNew and printCommitAndDelete turn a null card
    // away before it gets this far.
    const Json param = commitParam(commit.ids, commit.status, commit.sign->memberId);
    // The whole parameter text is the key. Deleting 3 and 5 twice gives the same key and is sent
    // once, while printing 3 and 5 differs in status and goes out as a report of its own.
    const QString key = QString::fromStdString(param.dump());
    if (_commitsOut.contains(key)) co_return;
    _commitsOut.insert(key);
    // The service's refusal over the panel while it shows; once it went,
    // over the board, or the window the board was left for.
    const auto refused = Opening::reply<const QString&>(
        commit.opening.data(),
        [context = commit.context](const QString& text) { showCustomToast(context, text, {.isError = true}); },
        [self](const QString& text) { showCustomToast(self ? self->_page.data() : nullptr, text, {.isError = true}); });
    // Dropped with the window's session, as the refusal is.
    const QPointer<Opening> sentFor = commit.opening;
    const std::optional<Json> outcome = co_await agent().acceptedCallInTurn(kCommitFunc, param);
    // Released before the outcome is looked at, so a report that failed or got no answer can be
    // sent again.
    if (self) self->_commitsOut.remove(key);
    if (!outcome) co_return;
    if (isErrorOutcome(*outcome)) {
        refused(errorTextOf(*outcome).value_or(QString()));
        co_return;
    }
    if (!self || !sentFor) co_return;
    if (commit.status == kPrinted) {
        // The list reloaded below comes back unselected, so the card's select-all mark is cleared
        // to agree with it. After a delete the reload selects everything, and the mark is left as
        // it was.
        commit.sign->isSelectAll = false;
        listOf(commit.tag).refresh();
        getPrintList(commit.sign, true);
    } else {
        getPrintList(commit.sign);
    }
    getStatusRefreshList();
}

// Carries the card's select-all mark down to its requests. The mark is only read here, so the
// caller sets it first; judgeIsSelectedPrintAll works the other way round.
void CourseDetailController::changePrintAll(const SignPtr& sign) {
    if (!sign) return;
    auto& list = printList(sign->memberId);
    if (list.isEmpty()) return;
    QList<MemberPrint> items = list.items();
    for (MemberPrint& item : items) item.isSelected = sign->isSelectAll;
    // The edited copy is put back in one step, so the list changes once and not once per item.
    list.assign(items);
}

void CourseDetailController::judgeIsSelectedPrintAll(const SignPtr& sign) {
    if (!sign) return;
    const auto& items = printList(sign->memberId).items();
    // std::all_of is true for an empty range, so without this return a card with no requests would
    // be marked as fully selected.
    if (items.isEmpty()) return;
    sign->isSelectAll = std::all_of(items.begin(), items.end(), [](const MemberPrint& item) { return item.isSelected; });
}

QString CourseDetailController::entryKey(const SignPtr& sign) {
    return sign && sign->memberId ? QString::number(*sign->memberId) : QString();
}

void CourseDetailController::closeEntries() {
    // Each map is swapped for an empty one before its openings are closed, so anything a close
    // sets off can use the maps without disturbing this loop.
    for (auto* openings : {&printPanels, &details})
        for (const QPointer<Opening>& opening : std::exchange(*openings, {}))
            if (opening) opening->close();
}

void CourseDetailController::closeDialog() {
    MemberDialogManager::instance().dismissAllMemberDialog();
    closeEntries();
    signList.refresh();
    noSignList.refresh();
}

// `opening` must not be null, as it takes the dialog's entry in either case. For a card without a
// member id no dialog is built and the opening gets an empty entry.
void CourseDetailController::showDetailDialog(QWidget* context, const SignPtr& sign, int tag,
                                              Opening* opening, std::function<void()> onBack,
                                              std::function<void()> onBackground) {
    if (!sign || !sign->memberId) return opening->own(OverlayEntry());
    const qint64 memberId = *sign->memberId;
    QPointer<CourseDetailController> self(this);
    QPointer<QWidget> area(context);
    auto* dialog = new CourseDetailDialog({
        .controller = this,
        .memberId = memberId,
        .onBack = onBack,
        .onMemberHome =
            [self, area, opening = QPointer<Opening>(opening), tag, memberId](const CourseDetailDialog::Member& shown) {
                if (!self) return;
                // The detail is closed before the member dialog opens; the way back builds a new
                // detail through backClickCallShow and does not revive this one.
                if (opening) opening->close();
                self->listOf(tag).refresh();
                // The arrows may have stepped away from the card that opened
                // the dialog: the home page and the way back are the shown
                // member's.
                // While a step's day still loads the shown member is empty:
                // the one stepped to is the one asked for.
                const qint64 id = shown.id.value_or(self->detailMemberId().value_or(memberId));
                auto member = std::make_shared<model::members::Members>();
                member->id = id;
                auto back = [self, area, id, tag] {
                    if (self) self->backClickCallShow(id, area, tag);
                };
                CommonMemberDetailShow::showMemberDetailsDialog(member, area, back, back,
                                                                {.onSuccessRefresh = [self] {
                                                                    if (self) self->getMemberSignList();
                                                                }});
            },
    });
    // The panel runs the full height of the page area.
    if (context) dialog->setFixedHeight(context->height());
    opening->own(PageOverlayDialog::obtainOverlayDialog(dialog, context, {.onBackgroundClick = onBackground}));
}

void CourseDetailController::backClickCallShow(qint64 memberId, QWidget* context, int tag) {
    if (!context) return;
    // A record with nothing but the member id is enough, since the key and the detail dialog are
    // both made from that id alone.
    showCardDetail(context, std::make_shared<Sign>(Sign{.memberId = memberId}), tag);
}

void CourseDetailController::showCardDetail(QWidget* context, const SignPtr& sign, int tag) {
    QPointer<CourseDetailController> self(this);
    const QString key = entryKey(sign);
    // Keeps the tag and looks the list up when it runs, after testing that the controller still
    // exists.
    auto redraw = [self, tag] {
        if (self) self->listOf(tag).refresh();
    };
    auto* opening = new Opening(this);
    // Registered before the dialog is built, so isDetailShown and closeEntries can find the
    // opening by the card's key.
    details.insert(key, opening);
    showDetailDialog(
        context, sign, tag, opening,
        [opening = QPointer<Opening>(opening), redraw] {
            if (opening) opening->close();
            redraw();
        },
        redraw);
}

// Text without a dot is taken as plain minutes: "45" gives "45分钟". Otherwise the part before the
// dot is hours and the part after it minutes, and a part of "0" hours or "00" minutes is left out,
// so "2.00" gives "2小时" and "0.00" gives an empty text.
QString CourseDetailController::studyTimeText(const QString& text) {
    if (!text.contains(QLatin1Char('.'))) return text + QStringLiteral("分钟");
    const QString hours = text.section(QLatin1Char('.'), 0, 0);
    QString minutes = text.section(QLatin1Char('.'), -1);
    QString out;
    if (hours != QStringLiteral("0")) out += hours + QStringLiteral("小时");
    if (minutes != QStringLiteral("00")) {
        // The leading zero goes only when the text itself starts with 0: "0.05" gives "5分钟", but
        // "1.05" gives "1小时05分钟".
        if (text.startsWith(QLatin1Char('0')) && minutes.startsWith(QLatin1Char('0'))) minutes.remove(0, 1);
        out += minutes + QStringLiteral("分钟");
    }
    return out;
}
