#pragma once
// The network module's HttpClient. A POST, which is every call of the
// service, goes out once, on libcurl (curl_poster.h): Qt Network would send
// it again when its connection closed before the reply. A GET (a download,
// which retries anyway, or a picture) goes on Qt Network: one
// QNetworkAccessManager per client, one QNetworkReply behind each transfer.

#include "core/base/network/http_client.h"
#include "core/base/network/http_module/curl_poster.h"

class QNetworkAccessManager;

class ModuleHttpClient : public HttpClient {
public:
    explicit ModuleHttpClient(QObject* parent);

    HttpTransfer* get(const HttpRequest& request, QObject* parent) override;
    HttpTransfer* post(const HttpRequest& request, const QByteArray& body, QObject* parent) override;

private:
    QNetworkAccessManager* _network;
    CurlPoster _poster{this};
};
