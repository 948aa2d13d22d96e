/*
 * Runs one call at a time for its owner. send() starts run() when idle and otherwise overwrites
 * the single pending slot; run() awaits the agent, then either starts the pending request or goes
 * idle and reports.
 */
#include "core/base/network/latest_call.h"

#include "core/base/network/agent.h"

#include <QCoroTask>
#include <QPointer>

LatestCall::LatestCall(QString func, QObject* parent, Failures failures)
    : QObject(parent), _func(std::move(func)), _failures(failures) {}

void LatestCall::send(Json param, Handler onOutcome, Handler onSuperseded) {
    Request request{std::move(param), std::move(onOutcome), std::move(onSuperseded)};
    if (_busy) {
        _pending = std::move(request);
        return;
    }
    _busy = true;
    run(std::move(request));
}

QCoro::Task<> LatestCall::run(Request request) {
    QPointer<LatestCall> self(this);
    std::optional<Json> outcome;
    if (_failures == Failures::silent) outcome = co_await agent().acceptedCallInTurn(_func, request.param);
    else outcome = co_await agent().asyncCallInTurn(_func, request.param);
    if (!self) co_return;
    if (_pending) {
        Request next = std::move(*_pending);
        // Emptied before the handler runs: a send() made inside it finds _busy still set and fills
        // the slot again.
        _pending.reset();
        if (outcome && request.onSuperseded) request.onSuperseded(*outcome);
        if (!self) co_return;
        run(std::move(next));
        co_return;
    }
    // Cleared first, so a send() from the handler starts at once.
    _busy = false;
    if (outcome && request.onOutcome) request.onOutcome(*outcome);
}
