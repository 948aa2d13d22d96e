#pragma once
// Where the service client sends its requests.

#include <QString>
#include <QUrl>

struct EndpointChoice {
    QUrl endpoint;
    // Why an override was not taken; empty when none was given or it was taken.
    QString ignoredBecause;
};

// The built-in endpoint: https, the configured service host, the service path.
QUrl builtInEndpoint();

// The override (the text of MANAGER_SERVICE_ENDPOINT; empty: none) when it is
// an absolute https URL, or an http URL to a loopback host (127.0.0.0/8, ::1,
// localhost); otherwise the built-in endpoint and the reason.
EndpointChoice chooseEndpoint(const QString& overrideText);

// chooseEndpoint of the environment variable.
EndpointChoice endpointFromEnvironment();
