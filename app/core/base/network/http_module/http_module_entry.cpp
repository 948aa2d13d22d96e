// The network module's one export. Built into the module only.

#include "core/base/network/http_module/http_module.h"
#include "core/base/network/http_module/module_http_client.h"
#include "platform/data_module.h"

namespace {
HttpClient* makeClient(QObject* parent) { return new ModuleHttpClient(parent); }
const HttpModule kModule{&makeClient};
const DataModuleEntryTable kEntry{kDataModuleVersion, &kModule};
}

extern "C" Q_DECL_EXPORT const DataModuleEntryTable* manager_http_module() { return &kEntry; }
