/*
 * Asks the network module for a client; without the module it returns null and puts a readable
 * prefix before why.
 */
#include "core/base/network/http_client.h"

#include "core/base/network/http_module/http_module.h"
#include "platform/data_module.h"

HttpClient* makeHttpClient(QObject* parent, QString& why) {
    if (const auto* module = dataModule<HttpModule>(kHttpModuleName, kHttpModuleEntrySymbol, why))
        return module->makeClient(parent);
    why = QStringLiteral("Cannot load the network module: ") + why;
    return nullptr;
}
