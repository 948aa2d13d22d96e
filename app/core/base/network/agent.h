#pragma once
// The one client of the remote service: builds the function-call envelope,
// keeps the session token the service hands out, never has one function name
// in flight twice, reads the reply envelope and logs every exchange.

#include "core/base/json.h"
#include "core/base/network/service_outcome.h"

#include <QCoroFwd>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

class Agent : public QObject {
    Q_OBJECT
public:
    // The outcome is the function's result, or an error map {"errno", "errmsg"}.
    using Callback = std::function<void(const QString& func, const Json& outcome)>;

    // Takes the endpoint from the environment override or the built-in one.
    explicit Agent(QObject* parent = nullptr);
    ~Agent() override;

    // Returns at once; the callback runs at most once, later, and never on a
    // failure or a refused envelope.
    void call(const QString& func, const Json& param, Callback callback);
    // Never fails: every failure becomes {"errno": -1, "errmsg": its text}.
    QCoro::Task<Json> asyncCall(QString func, Json param);
    // Reads a decoded reply: the result, or an error map. Takes the token of
    // an accepted reply. Throws std::exception on a reply it cannot read.
    Json _processResponse(const QString& func, const Json& reply);

    std::optional<QString> token() const { return _token; }
    QUrl endpoint() const { return _endpoint; }
    bool isInFlight(const QString& func) const { return _inFlight.contains(func); }
    // The client keeps Qt's default transfer time-out; tests shorten it.
    void setTransferTimeout(int milliseconds) { _transferTimeout = milliseconds; }
    int transferTimeout() const { return _transferTimeout; }

private:
    void logRequest(const QString& func, const Json& param) const;
    // Adds the name to the in-flight set and posts; on a failure before
    // sending the name is removed again and the failure thrown.
    QNetworkReply* send(const QString& func, const Json& param);
    void onCallFinished(QNetworkReply* reply, const QString& func, const Callback& callback);
    // Nothing for a reply whose "status" is not 200, else the outcome.
    std::optional<Json> readAccepted(const QString& func, const Json& reply);

    QNetworkAccessManager* _network;
    QUrl _endpoint;
    std::optional<QString> _token;
    QSet<QString> _inFlight;
    int _transferTimeout;
};

// The shared instance, created on first use.
Agent& agent();
