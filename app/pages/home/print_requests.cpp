/*
 * Fetches the count and the list of print requests and keeps the user's selection over that list.
 * The selection lives in two parallel lists, positions and items, which change together through
 * selectAt and unselectAt or are cleared or filled whole. Ticked members are a third list, updated
 * by the toggling methods. A newly accepted list clears all three, since positions only have
 * meaning within the list they were taken from.
 */
#include "pages/home/print_requests.h"

#include "core/base/network/agent.h"
#include "core/base/network/latest_call.h"
#include "core/base/network/service_outcome.h"

#include <QCoroTask>
#include <QPointer>

namespace {
const QString kUnreadable = QStringLiteral("网络请求异常");
const QString kCountFunc = QStringLiteral("PrintNotice");
}

PrintRequests::PrintRequests(QObject* parent)
    : QObject(parent), _listCall(new LatestCall(QStringLiteral("PrintList"), this)) {}

void PrintRequests::getPrintMessageCount() {
    agent().call(kCountFunc, Json::object(), this, [this](const QString&, const Json& outcome) { applyCount(outcome); });
}

void PrintRequests::getFirstMessageCount() { countInTurn(); }

QCoro::Task<> PrintRequests::countInTurn() {
    // The object may be destroyed while the coroutine is suspended, so after the wait it is
    // touched only if this guard still holds.
    QPointer<PrintRequests> self(this);
    const std::optional<Json> outcome = co_await agent().acceptedCallInTurn(kCountFunc, Json::object());
    if (self && outcome) applyCount(*outcome);
}

void PrintRequests::applyCount(const Json& outcome) {
    // Any other outcome, an error included, leaves the previous count standing.
    if (outcome.is_number_integer()) printMessageCount = outcome.get<qint64>();
}

void PrintRequests::getPrintList() {
    _listCall->send(Json::object(), [this](const Json& outcome) { applyList(outcome); });
}

void PrintRequests::applyList(const Json& outcome) {
    std::optional<QList<PrintGroup>> groups;
    try {
        if (!isErrorOutcome(outcome)) groups = model::print_request::groupsFromJson(outcome);
    } catch (const model::DecodeError&) {
    }
    if (!groups) {
        if (_listed) return;
        const QString text = errorTextOf(outcome).value_or(QString());
        Q_EMIT listFailed(text.isEmpty() ? kUnreadable : text);
        return;
    }
    _listed = true;
    printGroups.assign(*groups);
    printItems.assign(model::print_request::requestsOf(*groups));
    clearSelection();
}

void PrintRequests::clearSelection() {
    _selectedPositions.clear();
    selectedPrintItems.clear();
    selectedPrintMemberIds.clear();
}

void PrintRequests::selectAt(int position) {
    _selectedPositions.append(position);
    selectedPrintItems.append(printItems.at(position));
}

// `index` counts within the selection, not within printItems: with positions 4 and 1 picked in
// that order, unselecting position 1 means index 1.
void PrintRequests::unselectAt(qsizetype index) {
    _selectedPositions.removeAt(index);
    selectedPrintItems.removeAt(index);
}

QList<Json> PrintRequests::selectedPrintIds() const {
    QList<Json> ids;
    for (const PrintRequest& item : selectedPrintItems)
        if (item.id) ids.append(*item.id);
    return ids;
}

void PrintRequests::printSelected(int position) {
    if (position < 0 || position >= printItems.size()) return;
    const qsizetype index = _selectedPositions.indexOf(position);
    if (index < 0) {
        selectAt(position);
        return;
    }
    unselectAt(index);
    // Dropping one request unticks its member but keeps that member's other requests. If member 7
    // has positions 0 and 2 selected, toggling 0 leaves 2 selected and 7 unticked; ticking 7 again
    // then adds only 0, giving the order 2, 0.
    if (const auto member = printItems.at(position).memberId) {
        QList<qint64> members = selectedPrintMemberIds.items();
        if (members.removeOne(*member)) selectedPrintMemberIds.assign(members);
    }
}

void PrintRequests::printSelectedByName(qint64 memberId) {
    if (selectedPrintMemberIds.items().contains(memberId)) {
        QList<qint64> members = selectedPrintMemberIds.items();
        members.removeAll(memberId);
        selectedPrintMemberIds.assign(members);
        // Runs backwards because each removal shifts the later entries down.
        for (qsizetype i = _selectedPositions.size() - 1; i >= 0; --i)
            if (printItems.at(_selectedPositions.at(i)).memberId == memberId) unselectAt(i);
        return;
    }
    selectedPrintMemberIds.append(memberId);
    for (int position = 0; position < printItems.size(); ++position)
        if (printItems.at(position).memberId == memberId && !_selectedPositions.contains(position)) selectAt(position);
}

void PrintRequests::printSelectedAllAndCancel() {
    // Must be read before the selection is cleared. Comparing sizes is enough, as no position is
    // selected twice; an empty list counts as fully selected and stays empty.
    const bool allSelected = selectedPrintItems.size() == printItems.size();
    clearSelection();
    if (allSelected) return;
    QList<qint64> members;
    for (int position = 0; position < printItems.size(); ++position) {
        // Each member is ticked once and requests without one are skipped: members 7, 7, none, 9
        // give 7 and 9, while all four positions are selected.
        if (const auto member = printItems.at(position).memberId; member && !members.contains(*member))
            members.append(*member);
        _selectedPositions.append(position);
    }
    selectedPrintMemberIds.assign(members);
    selectedPrintItems.assign(printItems.items());
}
