// The version check: no newer client until a test or script says there is
// one (session state "newVersion": true); then the fixture's version, with
// its installer served by the double itself.

#include "handlers/handlers.h"

#include <QUrl>

using Json = ServiceDouble::Json;

void installUpdateHandlers(ServiceDouble& d) {
    d.setHandler("checkNewVersion", [&d](const Json&, ServiceDouble::Session& s) -> Json {
        if (!s.state.value("newVersion", false)) return {{"data", {{"update", false}}}};
        Json entry = d.fixture("checkNewVersion").value_or(Json::object());
        Json& info = entry["data"]["info"];
        const QString url = QString::fromStdString(info.value("download_url", std::string()));
        info["download_url"] = d.fileUrl(QUrl(url).fileName()).toStdString();
        return entry;
    });
}
