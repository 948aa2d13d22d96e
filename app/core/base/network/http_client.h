#pragma once
// The client's way onto the network: HTTP requests and the transfers they
// start. Qt Network, libcurl and what they load (Kerberos, libproxy, the
// TLS back end) live in the network module beside the client
// (data/app_network, http_module/), which the first request loads: the
// window's first frame needs none of them.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

struct HttpRequest {
    QUrl url;
    HttpHeaders headers;
    // A transfer that receives nothing for this long fails; 0 is none.
    int transferTimeoutMs = 0;
};

// One request on its way, as QNetworkReply has it: its signals come in the
// same order and at the same moments (abort() finishes it at once).
class HttpTransfer : public QObject {
    Q_OBJECT
public:
    enum class Failure {
        None,
        // No HTTP reply arrived: no connection, time-out, TLS or protocol failure.
        NoReply,
        // A reply arrived but the transfer failed: an HTTP error status, an
        // abort, a transfer cut short.
        Other,
    };

    using QObject::QObject;

    // 0 while no reply headers have arrived.
    virtual int statusCode() const = 0;
    virtual QByteArray rawHeader(const QByteArray& name) const = 0;
    virtual HttpHeaders rawHeaderPairs() const = 0;
    // -1 when the reply gives none.
    virtual qint64 contentLength() const = 0;
    virtual qint64 bytesAvailable() const = 0;
    virtual QByteArray readAll() = 0;
    virtual bool isFinished() const = 0;
    virtual Failure failure() const = 0;
    virtual QString errorString() const = 0;
    virtual void abort() = 0;

Q_SIGNALS:
    void metaDataChanged();
    void readyRead();
    void finished();
};

class HttpClient : public QObject {
public:
    using QObject::QObject;
    // The transfer belongs to `parent`. A GET may be sent again by the
    // HTTP stack when its connection closes before the reply.
    virtual HttpTransfer* get(const HttpRequest& request, QObject* parent) = 0;
    // Sent once: a connection that closes before the reply fails the
    // transfer (NoReply), and nothing is sent again unless asked.
    virtual HttpTransfer* post(const HttpRequest& request, const QByteArray& body, QObject* parent) = 0;
};

// A client of its own for `parent`, or null with the reason when the
// network module cannot be loaded (a later call tries again).
HttpClient* makeHttpClient(QObject* parent, QString& why);
