#pragma once
// One service function sent for one caller at a time. The service client
// refuses a function that is still in flight, so a request made meanwhile is
// kept (only the newest) and sent when the earlier one completes; the older
// outcome is then dropped, so the screen never settles on a stale input.

#include "core/base/json.h"

#include <QCoroFwd>
#include <QObject>
#include <functional>
#include <optional>

class LatestCall : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const Json& outcome)>;

    LatestCall(QString func, QObject* parent);
    void send(Json param, Handler onOutcome);
    bool busy() const { return _busy; }

private:
    struct Request {
        Json param;
        Handler onOutcome;
    };
    QCoro::Task<void> run(Request request);

    QString _func;
    bool _busy = false;
    std::optional<Request> _pending;
};
