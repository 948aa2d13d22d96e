/*
 * Sends one named call at a time and lets a newer request take the place of a waiting one. send
 * stores the request and starts run unless its loop is already going, which then picks it up.
 */
#include "pages/members/dialog/information/free_name_call.h"

#include "core/base/network/agent.h"
#include "core/base/utils/debug_line.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QPointer>

namespace {
constexpr std::chrono::milliseconds kInFlightPoll{50};
}

FreeNameCall::FreeNameCall(QString func, QObject* parent) : QObject(parent), _func(std::move(func)) {}

void FreeNameCall::send(Json param, Handler onOutcome) {
    _pending = Request{std::move(param), std::move(onOutcome)};
    if (!_busy) run();
}

QCoro::Task<void> FreeNameCall::run() {
    QPointer<FreeNameCall> self(this);
    _busy = true;
    while (_pending) {
        while (agent().isInFlight(_func)) {
            co_await QCoro::sleepFor(kInFlightPoll);
            // The object may be deleted during a wait, so self is checked before any member is
            // touched.
            if (!self) co_return;
        }
        Request request = std::move(*_pending);
        // A moved-from optional still holds a value; without the reset the loop would send again.
        _pending.reset();
        const Json outcome = co_await agent().asyncCall(_func, request.param);
        if (!self) co_return;
        debugLine(QStringLiteral("接口数据："), outcome);
        // A newer load was asked for meanwhile: its answer is the one shown.
        if (!_pending && request.onOutcome) request.onOutcome(outcome);
        debugLine(QStringLiteral("请求数据："), request.param);
    }
    _busy = false;
}
