/*
 * Sends keywords through one shared LatestCall and passes a picked member on in two ways: the
 * static pickedMember keeps it for later readers, and the current listeners get it at once.
 */
#include "pages/home_search/home_search_controller.h"

#include "core/base/network/agent.h"
#include "core/base/network/latest_call.h"
#include "core/base/utils/debug_line.h"

HomeSearchController::HomeSearchController(QObject* parent)
    : Controller(parent), _search(new LatestCall(QStringLiteral("memberSearch"), this)) {}

void HomeSearchController::onClose() {
    pickedMember.reset();
    _listeners.clear();
}

void HomeSearchController::loadData(const QString& keyword, std::function<void(MemberList)> onResults) {
    const Json param{{"keyword", toJsonText(keyword)}};
    _search->send(param, [param, onResults = std::move(onResults)](const Json& outcome) {
        debugLine(QStringLiteral("接口数据："), outcome);
        MemberList members;
        if (!isErrorOutcome(outcome)) {
            try {
                members = model::members::MembersSearchResponse::fromJson(outcome).members;
            } catch (const std::exception&) {
                // A reply that can't be parsed ends like a failed call: onResults still runs, with
                // an empty list.
                members.clear();
            }
        }
        debugLine(QStringLiteral("请求数据："), param);
        if (onResults) onResults(members);
    });
}

void HomeSearchController::onSelect(const MemberPtr& member) {
    pickedMember = member;
    // The loop runs over a copy, so a listener may add or remove listeners while it is being
    // called; one removed meanwhile still gets this member.
    const QList<SelectListener> listeners = _listeners;
    for (const SelectListener& listener : listeners)
        if (listener && *listener) (*listener)(member);
}

void HomeSearchController::addSearchSelectListener(SelectListener listener) { _listeners.append(std::move(listener)); }

void HomeSearchController::removeSearchSelectListener(const SelectListener& listener) {
    // Compares handles, not functions, and removes just the first match.
    const qsizetype i = _listeners.indexOf(listener);
    if (i >= 0) _listeners.removeAt(i);
}
