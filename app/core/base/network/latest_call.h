#pragma once
// One service function sent for one caller at a time. A request made while
// the caller's last one is on its way is kept (only the newest) and sent when
// that one completes; the older outcome is then dropped, so the screen never
// settles on a stale input. Each request waits its turn for the name, so a
// screen reopened while its predecessor's load is in flight still loads.

#include "core/base/json.h"

#include <QCoroFwd>
#include <QObject>
#include <functional>
#include <optional>

class LatestCall : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const Json& outcome)>;
    // What reaches the handlers: every outcome, failures as error maps; or,
    // as with `Agent.call`, only the outcomes of accepted replies (the
    // result or the service's error map), a failed call reaching nothing.
    enum class Failures { asErrorMaps, silent };

    LatestCall(QString func, QObject* parent, Failures failures = Failures::asErrorMaps);
    // `onSuperseded` takes the outcome of this request when a newer one was
    // asked for before it answered: the screen ignores it, yet it still tells
    // what the service did.
    void send(Json param, Handler onOutcome, Handler onSuperseded = {});
    bool busy() const { return _busy; }

private:
    struct Request {
        Json param;
        Handler onOutcome;
        Handler onSuperseded;
    };
    QCoro::Task<void> run(Request request);

    QString _func;
    Failures _failures;
    bool _busy = false;
    std::optional<Request> _pending;
};
