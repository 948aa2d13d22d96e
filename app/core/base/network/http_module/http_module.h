#pragma once
// The network module: the client's HttpClient on Qt Network and libcurl
// (module_http_client.h), in a library of its own beside the client
// (data/app_network), loaded by the first request. Nothing of it is
// visible outside it but its entry.

#include "core/base/network/http_client.h"

struct HttpModule {
    HttpClient* (*makeClient)(QObject* parent);
};

// The entry (platform/data_module.h) returns the module's HttpModule.
inline constexpr const char* kHttpModuleEntrySymbol = "manager_http_module";
// Beside the client library, without the platform's prefix and suffix.
inline constexpr const char* kHttpModuleName = "app_network";
