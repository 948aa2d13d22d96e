#pragma once
// The one client of the remote service: builds the function-call envelope,
// keeps the session token the service hands out, never has one function name
// in flight twice, reads the reply envelope and logs every exchange.

#include "core/base/json.h"
#include "core/base/network/service_outcome.h"

#include <QCoroFwd>
#include <QObject>
#include <QHash>
#include <QSet>
#include <QString>
#include <QUrl>
#include <deque>
#include <functional>
#include <optional>

class HttpClient;
class HttpTransfer;

class Agent : public QObject {
    Q_OBJECT
public:
    // The outcome is the function's result, or an error map {"errno", "errmsg"}.
    using Callback = std::function<void(const QString& func, const Json& outcome)>;

    // Takes the endpoint from the environment override or the built-in one.
    explicit Agent(QObject* parent = nullptr);
    ~Agent() override;

    // Returns at once; the callback runs at most once, later, and never on a
    // failure or a refused envelope. As with QObject::connect, `context` owns
    // the callback: once it is destroyed the reply is still read (its token
    // taken, its name freed) but the callback is dropped, so a reply for a
    // page or controller that has gone reaches nothing. A null context is for
    // callbacks that only hand the outcome on to receivers guarding themselves.
    void call(const QString& func, const Json& param, const QObject* context, Callback callback);
    // Never fails: every failure becomes {"errno": -1, "errmsg": its text}.
    // A name already in flight is refused with "func already called".
    QCoro::Task<Json> asyncCall(QString func, Json param);
    // As asyncCall, but waits while a call of the same name is in flight or
    // asked for earlier: calls of one name reach the service one after the
    // other, in the order they were asked for, and none is refused for the
    // name. A dialog reopened before its last load answered, or a second
    // commit made while the first is on its way, are sent in their turn.
    QCoro::Task<Json> asyncCallInTurn(QString func, Json param);
    // As asyncCallInTurn, but with the silence of `call`: a call that gets no
    // accepted reply (a network failure, an envelope status other than 200,
    // a reply it cannot read) comes back as nothing, so that a screen can
    // tell its service's error map from a failure of the way there.
    QCoro::Task<std::optional<Json>> acceptedCallInTurn(QString func, Json param);
    // Reads a decoded reply: the result, or an error map. Takes the token of
    // an accepted reply. Throws std::exception on a reply it cannot read.
    Json _processResponse(const QString& func, const Json& reply);

    std::optional<QString> token() const { return _token; }
    QUrl endpoint() const { return _endpoint; }
    bool isInFlight(const QString& func) const { return _inFlight.contains(func); }
    // How many function names wait for their reply right now.
    int inFlightCount() const { return int(_inFlight.size()); }
    // The client keeps Qt's default transfer time-out (30 s); tests shorten it.
    void setTransferTimeout(int milliseconds) { _transferTimeout = milliseconds; }
    int transferTimeout() const { return _transferTimeout; }

signals:
    // A name left the in-flight set (queued, after its caller got the outcome).
    void nameFreed(const QString& func);

private:
    // The decoded reply envelope of one call whose name is free, or the text
    // of its failure.
    struct Exchange {
        std::optional<Json> reply;
        QString failure;
    };
    QCoro::Task<Exchange> exchange(QString func, Json param);
    // Waits until the name is free and every call of it asked for earlier
    // has gone; false when the client went meanwhile.
    QCoro::Task<bool> waitTurn(QString func);
    void logRequest(const QString& func, const Json& param) const;
    // Adds the name to the in-flight set and posts; on a failure before
    // sending (the network module cannot be loaded) the name is removed
    // again and the failure thrown.
    HttpTransfer* send(const QString& func, const Json& param);
    void onCallFinished(HttpTransfer* reply, const QString& func, const Callback& callback, bool contextGone);
    // Nothing for a reply whose "status" is not 200, else the outcome.
    std::optional<Json> readAccepted(const QString& func, const Json& reply);
    // Takes the name out of flight and lets the next call waiting for it go.
    void freeName(const QString& func);

    // Made by the first request, which loads the network module.
    HttpClient* _network = nullptr;
    QUrl _endpoint;
    std::optional<QString> _token;
    QSet<QString> _inFlight;
    // Tickets of the calls that wait for their name, oldest first.
    QHash<QString, std::deque<quint64>> _waiting;
    quint64 _lastTicket = 0;
    int _transferTimeout;
};

// The shared instance, created on first use.
Agent& agent();
