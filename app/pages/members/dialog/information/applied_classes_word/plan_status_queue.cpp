/*
 * Sends status changes of study plans to the service strictly one at a time. `send` appends to a
 * queue and starts the coroutine `run` unless it is already at work; `run` takes changes from the
 * front until none is left. A failed change is set back in memory and reported through its
 * handler. `_busy` spans the whole run, and `finishUnder` uses it to choose between deleting now
 * and deleting after the last change.
 */
#include "pages/members/dialog/information/applied_classes_word/plan_status_queue.h"

#include "core/base/network/agent.h"
#include "common/widget/opening.h"
#include "core/base/utils/debug_line.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QPointer>
#include <QScopeGuard>

namespace {
const QString kFunc = QStringLiteral("memberEnrollXueanFinish");
constexpr std::chrono::milliseconds kInFlightPoll{50};
// The service client's own failures (no answer, an unreadable one).
constexpr int kClientFailure = -1;
}

PlanStatusQueue::PlanStatusQueue(QObject* parent) : QObject(parent) {}

void PlanStatusQueue::send(const Package& package, const Plan& plan, int previous, int status, OnUndone onUndone,
                           Opening* opening) {
    if (!package || !plan) {
        delete opening;
        return;
    }
    _changes.push_back({package, plan, previous, status, std::move(onUndone), opening});
    if (!_busy) run();
}

void PlanStatusQueue::finishUnder(QObject* keeper) {
    if (!_busy) {
        deleteLater();
        return;
    }
    // The new parent keeps the queue from being destroyed with its old owner; if `keeper` goes
    // first, the queue goes with it and `run` stops at its next `self` test.
    setParent(keeper);
    _finishing = true;
}

QCoro::Task<void> PlanStatusQueue::run() {
    // The queue can be destroyed during any wait, so `self` is tested after each `co_await`,
    // before a member is touched.
    QPointer<PlanStatusQueue> self(this);
    _busy = true;
    while (!_changes.empty()) {
        while (agent().isInFlight(kFunc)) {
            co_await QCoro::sleepFor(kInFlightPoll);
            if (!self) co_return;
        }
        // Copied, not referenced: the pop destroys the element, and the change is needed after the
        // wait.
        const Change change = _changes.front();
        _changes.pop_front();
        const Json param{{"plan_id", change.package->id.value_or(0)},
                         {"no", change.plan->no.value_or(QString()).toStdString()},
                         {"status", change.status}};
        const Json outcome = co_await agent().asyncCall(kFunc, param);
        if (!self) co_return;
        debugLine(QStringLiteral("接口数据："), outcome);
        debugLine(QStringLiteral("请求数据："), param);
        // Runs at the end of each round, also on `continue`, and so after `onUndone` has had its
        // use of the opening.
        const auto done = qScopeGuard([&change] {
            if (change.opening) change.opening->deleteLater();
        });
        if (!isErrorOutcome(outcome)) continue;
        const bool lost = outcome.value("errno", Json()) == kClientFailure;
        const Json errmsg = outcome.value("errmsg", Json());
        const QString message =
            lost ? kLostText : errmsg.is_string() ? QString::fromStdString(errmsg.get<std::string>()) : QString();
        // A later tap on the same plan has its own turn; it is not undone here.
        if (change.plan->status.value_or(0) == change.status) change.plan->status = change.previous;
        if (change.onUndone) change.onUndone(message);
    }
    _busy = false;
    if (_finishing) deleteLater();
}
