// Print requests and the textbook catalogue. Each store has its requests
// (the one switched to last, see home_handlers). Requests reported through
// "printCommit" (printed or deleted) leave later "PrintList" and
// "PrintNotice" replies (session state "committedPrintIds"). The catalogue
// answers every level with its list and applied id, the first entry where the
// request names none; the second term's second edition has no subjects. Every
// document URL points at a file the double serves itself.

#include "handlers/handlers.h"

#include <QUrl>
#include <algorithm>

using Json = ServiceDouble::Json;

namespace {

std::string servedUrl(const ServiceDouble& d, const Json& url) {
    if (!url.is_string() || url.get<std::string>().empty()) return {};
    return d.fileUrl(QUrl(QString::fromStdString(url.get<std::string>())).fileName()).toStdString();
}

bool committed(const ServiceDouble::Session& s, const Json& id) {
    const Json ids = s.state.value("committedPrintIds", Json::array());
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The requests of the active store: a store with a list of its own
// (fixtures/stores/<partner_id>/PrintList) has those, any other the
// fixture's.
Json storeRequests(const ServiceDouble& d, const ServiceDouble::Session& s) {
    const Json store = s.state.value("activePartnerId", Json());
    if (store.is_number_integer())
        if (auto own = d.fixture("stores/" + std::to_string(store.get<qint64>()) + "/PrintList")) return *own;
    return d.fixture("PrintList").value_or(Json::object());
}

// The open requests of the active store, grouped as the fixture groups
// them; a group left without requests is left out.
Json openGroups(const ServiceDouble& d, const ServiceDouble::Session& s) {
    Json groups = Json::array();
    for (Json group : storeRequests(d, s).value("data", Json::array())) {
        Json items = Json::array();
        for (Json item : group.value("items", Json::array())) {
            if (committed(s, item.value("id", Json()))) continue;
            item["pdf"] = servedUrl(d, item.value("pdf", Json()));
            items.push_back(std::move(item));
        }
        if (items.empty()) continue;
        group["items"] = std::move(items);
        groups.push_back(std::move(group));
    }
    return groups;
}

// The id the request names when it is one of the list's, else the first
// entry's; 0 for an empty list.
Json pick(const Json& list, const Json& param, const char* key) {
    if (list.empty()) return 0;
    if (auto it = param.find(key); it != param.end())
        for (const Json& entry : list)
            if (entry.value("id", Json()) == *it) return *it;
    return list.front().value("id", Json(0));
}

std::string nameOf(const Json& list, const Json& id) {
    for (const Json& entry : list)
        if (entry.value("id", Json()) == id) return entry.value("name", std::string());
    return {};
}

Json catalogue(const ServiceDouble& d, const Json& p) {
    Json all = d.fixture("printTextbook").value_or(Json::object()).value("data", Json::object());
    Json reply = Json::object();
    reply["terms"] = all["terms"];
    reply["term_id"] = pick(all["terms"], p, "term_id");
    reply["editions"] = all["editions"];
    reply["edition_id"] = pick(all["editions"], p, "edition_id");
    const bool noSubjects = reply["term_id"] == all["terms"].back()["id"] && reply["edition_id"] == all["editions"].back()["id"];
    reply["subjects"] = noSubjects ? Json::array() : all["subjects"];
    reply["subject_id"] = pick(reply["subjects"], p, "subject_id");
    reply["grades"] = all["grades"];
    reply["grade_id"] = pick(all["grades"], p, "grade_id");
    reply["types"] = all["types"];
    reply["type_id"] = pick(all["types"], p, "type_id");

    Json textbook = all["textbook"];
    std::string title = nameOf(all["terms"], reply["term_id"]) + nameOf(all["editions"], reply["edition_id"]) +
                        nameOf(reply["subjects"], reply["subject_id"]) + nameOf(all["grades"], reply["grade_id"]) +
                        nameOf(all["types"], reply["type_id"]);
    textbook["name"] = title;
    for (const char* key : {"pdf", "exercise_pdf", "exam_pdf"}) textbook[key] = servedUrl(d, textbook[key]);
    reply["textbook"] = textbook;
    Json lessons = Json::array();
    if (!noSubjects)
        for (Json lesson : all["lessons"]) {
            for (const char* key : {"textbook_pdf", "exercise_pdf", "exam_pdf"}) lesson[key] = servedUrl(d, lesson[key]);
            lessons.push_back(std::move(lesson));
        }
    reply["lessons"] = lessons;
    return reply;
}

}  // namespace

void installPrintHandlers(ServiceDouble& d) {
    d.setHandler("PrintList", [&d](const Json&, ServiceDouble::Session& s) -> Json { return {{"data", openGroups(d, s)}}; });
    d.setHandler("PrintNotice", [&d](const Json&, ServiceDouble::Session& s) -> Json {
        qint64 count = 0;
        for (const Json& group : openGroups(d, s)) count += qint64(group["items"].size());
        return {{"data", count}};
    });
    d.setHandler("printCommit", [](const Json& p, ServiceDouble::Session& s) -> Json {
        const Json text = p.value("ids", Json());
        const Json ids = text.is_string() ? Json::parse(text.get<std::string>(), nullptr, false) : Json();
        if (!ids.is_array()) return {{"errno", 22}, {"errMsg", "参数错误"}};
        Json& done = s.state["committedPrintIds"];
        if (!done.is_array()) done = Json::array();
        for (const Json& id : ids) done.push_back(id);
        return {{"data", true}};
    });
    d.setHandler("printTextbook", [&d](const Json& p, ServiceDouble::Session&) -> Json { return {{"data", catalogue(d, p)}}; });
}
