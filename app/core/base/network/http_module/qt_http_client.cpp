/*
 * Carries GET and POST over Qt Network behind the HttpClient interface. The client turns an
 * HttpRequest into a QNetworkRequest, starts it on its one QNetworkAccessManager and wraps the
 * returned QNetworkReply in a transfer. The transfer forwards the reply's signals and reads its
 * answers from the reply, which it owns as a child, so deleting the transfer deletes both.
 */
#include "core/base/network/http_module/qt_http_client.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

class QtHttpTransfer : public HttpTransfer {
public:
    QtHttpTransfer(QNetworkReply* reply, QObject* parent) : HttpTransfer(parent), _reply(reply) {
        // The reply goes with its transfer.
        reply->setParent(this);
        // Signal to signal: what the reply emits inside a call (abort()
        // finishes it at once) the transfer emits inside the same call.
        connect(reply, &QNetworkReply::metaDataChanged, this, &HttpTransfer::metaDataChanged);
        connect(reply, &QNetworkReply::readyRead, this, &HttpTransfer::readyRead);
        connect(reply, &QNetworkReply::finished, this, &HttpTransfer::finished);
    }

    int statusCode() const override { return _reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }
    QByteArray rawHeader(const QByteArray& name) const override { return _reply->rawHeader(name); }
    HttpHeaders rawHeaderPairs() const override { return _reply->rawHeaderPairs(); }
    // An absent or unreadable Content-Length gives -1, so 0 means a body announced as empty.
    qint64 contentLength() const override {
        const QVariant length = _reply->header(QNetworkRequest::ContentLengthHeader);
        return length.isValid() ? length.toLongLong() : -1;
    }
    qint64 bytesAvailable() const override { return _reply->bytesAvailable(); }
    QByteArray readAll() override { return _reply->readAll(); }
    bool isFinished() const override { return _reply->isFinished(); }
    // The transport ranges are tested even when a status is known: a time-out after the headers
    // has status 200 and still counts as NoReply. A 404 has a status and an error in the content
    // range, so it gives Other.
    Failure failure() const override {
        using E = QNetworkReply::NetworkError;
        const E e = _reply->error();
        const bool noReply = !_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        const bool transport = (e > E::NoError && e < E::ContentAccessDenied) ||
                               (e >= E::ProtocolUnknownError && e <= E::ProtocolFailure);
        if (noReply || transport) return Failure::NoReply;
        return e == E::NoError ? Failure::None : Failure::Other;
    }
    QString errorString() const override { return _reply->errorString(); }
    void abort() override { _reply->abort(); }

private:
    QNetworkReply* _reply;
};

QNetworkRequest networkRequest(const HttpRequest& request) {
    QNetworkRequest r(request.url);
    // setRawHeader() replaces an earlier value, so of two entries with one name the last is sent.
    for (const auto& [name, value] : request.headers) r.setRawHeader(name, value);
    // This limits the time without any bytes moving, not the whole transfer; 0 sets no limit.
    r.setTransferTimeout(request.transferTimeoutMs);
    return r;
}

}  // namespace

QtHttpClient::QtHttpClient(QObject* parent) : HttpClient(parent), _network(new QNetworkAccessManager(this)) {}

HttpTransfer* QtHttpClient::get(const HttpRequest& request, QObject* parent) {
    return new QtHttpTransfer(_network->get(networkRequest(request)), parent);
}

HttpTransfer* QtHttpClient::post(const HttpRequest& request, const QByteArray& body, QObject* parent) {
    return new QtHttpTransfer(_network->post(networkRequest(request), body), parent);
}
