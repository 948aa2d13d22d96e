#include "core/base/network/http_module/module_http_client.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace {

// The reply stays the manager's child, as Qt wants it: a manager that goes
// first deletes its replies while it can. So the transfer may outlive its
// reply, and then reads as one that got nothing.
class QtHttpTransfer : public HttpTransfer {
public:
    QtHttpTransfer(QNetworkReply* reply, QObject* parent) : HttpTransfer(parent), _reply(reply) {
        // Signal to signal: what the reply emits inside a call (abort()
        // finishes it at once) the transfer emits inside the same call.
        connect(reply, &QNetworkReply::metaDataChanged, this, &HttpTransfer::metaDataChanged);
        connect(reply, &QNetworkReply::readyRead, this, &HttpTransfer::readyRead);
        connect(reply, &QNetworkReply::finished, this, &HttpTransfer::finished);
    }
    ~QtHttpTransfer() override { delete _reply; }

    int statusCode() const override { return _reply ? status().toInt() : 0; }
    QByteArray rawHeader(const QByteArray& name) const override { return _reply ? _reply->rawHeader(name) : QByteArray(); }
    HttpHeaders rawHeaderPairs() const override { return _reply ? _reply->rawHeaderPairs() : HttpHeaders(); }
    qint64 contentLength() const override {
        const QVariant length = _reply ? _reply->header(QNetworkRequest::ContentLengthHeader) : QVariant();
        return length.isValid() ? length.toLongLong() : -1;
    }
    qint64 bytesAvailable() const override { return _reply ? _reply->bytesAvailable() : 0; }
    QByteArray readAll() override { return _reply ? _reply->readAll() : QByteArray(); }
    bool isFinished() const override { return !_reply || _reply->isFinished(); }
    Failure failure() const override {
        if (!_reply) return Failure::NoReply;
        using E = QNetworkReply::NetworkError;
        const E e = _reply->error();
        const bool transport = (e > E::NoError && e < E::ContentAccessDenied) ||
                               (e >= E::ProtocolUnknownError && e <= E::ProtocolFailure);
        if (!status().isValid() || transport) return Failure::NoReply;
        return e == E::NoError ? Failure::None : Failure::Other;
    }
    QString errorString() const override {
        return _reply ? _reply->errorString() : QStringLiteral("the network client was closed");
    }
    void abort() override {
        if (_reply) _reply->abort();
    }

private:
    QVariant status() const { return _reply->attribute(QNetworkRequest::HttpStatusCodeAttribute); }

    QPointer<QNetworkReply> _reply;
};

QNetworkRequest networkRequest(const HttpRequest& request) {
    QNetworkRequest r(request.url);
    for (const auto& [name, value] : request.headers) r.setRawHeader(name, value);
    r.setTransferTimeout(request.transferTimeoutMs);
    return r;
}

}  // namespace

ModuleHttpClient::ModuleHttpClient(QObject* parent) : HttpClient(parent), _network(new QNetworkAccessManager(this)) {}

HttpTransfer* ModuleHttpClient::get(const HttpRequest& request, QObject* parent) {
    return new QtHttpTransfer(_network->get(networkRequest(request)), parent);
}

HttpTransfer* ModuleHttpClient::post(const HttpRequest& request, const QByteArray& body, QObject* parent) {
    return _poster.post(request, body, parent);
}
