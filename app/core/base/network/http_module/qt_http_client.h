#pragma once
// HttpClient on Qt Network: one QNetworkAccessManager per client, one
// QNetworkReply behind each transfer.

#include "core/base/network/http_client.h"

class QNetworkAccessManager;

class QtHttpClient : public HttpClient {
public:
    explicit QtHttpClient(QObject* parent);

    HttpTransfer* get(const HttpRequest& request, QObject* parent) override;
    HttpTransfer* post(const HttpRequest& request, const QByteArray& body, QObject* parent) override;

private:
    QNetworkAccessManager* _network;
};
