// The home window: the store switch keeps the active store, and the member
// search filters the fixture members by name or mobile.

#include "handlers/handlers.h"

using Json = ServiceDouble::Json;

void installHomeHandlers(ServiceDouble& d) {
    // The handlers keep a reference to the double, so it must outlive them.
    d.setHandler("partnerSwitch", [&d](const Json& p, ServiceDouble::Session& s) -> Json {
        const Json stores = d.fixture("partnerList").value_or(Json::object())["data"].value("partner_list", Json::array());
        const Json id = p.value("partner_id", Json());
        for (const Json& store : stores)
            if (store.value("partner_id", Json()) == id) {
                // Written only once the store is found in the fixture, so a refused switch leaves
                // the earlier choice in place.
                s.state["activePartnerId"] = id;
                return {{"data", true}};
            }
        return {{"errno", 21}, {"errMsg", "门店不存在"}};
    });
    d.setHandler("memberSearch", [&d](const Json& p, ServiceDouble::Session&) -> Json {
        const std::string keyword = p.value("keyword", std::string());
        Json hits = Json::array();
        const Json all = d.fixture("memberSearch").value_or(Json::object()).value("data", Json::array());
        for (const Json& m : all) {
            const std::string name = m.value("name", std::string());
            const std::string mobile = m.value("mobile", std::string());
            // An empty keyword has to be ruled out first, because find() locates an empty text in
            // every string and would return all members. Otherwise a match anywhere counts: "38"
            // finds a mobile starting with "138". The comparison is by bytes and respects case.
            if (!keyword.empty() && (name.find(keyword) != std::string::npos || mobile.find(keyword) != std::string::npos))
                hits.push_back(m);
        }
        return {{"data", hits}};
    });
}
