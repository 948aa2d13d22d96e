#pragma once
// POSTs on libcurl, each sent once. Qt Network sends a request again, POST
// included, when the connection it went out on closes before a reply byte
// (a kept-alive connection the service or a proxy just dropped, and also a
// fresh one), and nothing in its API turns that off; a service that took
// the first would then take a save twice. libcurl resends only on a
// connection it reused, so every POST here goes on a connection of its own,
// closed after it: a connection that closes before the reply is that
// request's failure.
//
// The transfers run on a thread of the poster's own (connecting, TLS,
// sending, reading); each ends on the thread the poster was made on, as
// one that emits its signals when the whole reply is in.

#include "core/base/network/http_client.h"

#include <QHash>
#include <QPointer>
#include <memory>

class CurlTransfer;

class CurlPoster {
public:
    // `owner` (the poster's client) delivers the replies on its thread and
    // outlives the poster.
    explicit CurlPoster(QObject* owner);
    // Stops the thread at once; the transfers still under way then read as
    // ones that got nothing, as a reply of a Qt network manager that went.
    ~CurlPoster();

    // The transfer belongs to `parent`.
    HttpTransfer* post(const HttpRequest& request, const QByteArray& body, QObject* parent);

private:
    friend class CurlTransfer;
    struct Worker;
    struct Reply;
    void deliver(quint64 id, const std::shared_ptr<Reply>& reply);
    void cancel(quint64 id);

    QObject* _owner;
    std::unique_ptr<Worker> _worker;  // made by the first post
    QHash<quint64, QPointer<CurlTransfer>> _pending;
    quint64 _lastId = 0;
};
