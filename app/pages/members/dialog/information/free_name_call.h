#pragma once
// One load of a record tab, sent once the service client has no call of the
// same name in flight. The client refuses a name already in flight, and a
// tab of a dialog reopened a moment ago often asks while the tab it replaces
// still waits for its answer; refused, the new tab would stay blank. A load
// asked for while one waits or runs replaces it: only the newest answers.

#include "core/base/json.h"

#include <QCoroFwd>
#include <QObject>
#include <functional>
#include <optional>

class FreeNameCall : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const Json& outcome)>;

    FreeNameCall(QString func, QObject* parent);
    void send(Json param, Handler onOutcome);
    bool busy() const { return _busy; }

private:
    struct Request {
        Json param;
        Handler onOutcome;
    };
    QCoro::Task<void> run();

    QString _func;
    bool _busy = false;
    std::optional<Request> _pending;
};
