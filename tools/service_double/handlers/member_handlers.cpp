// The members page: the member list starts from its fixture, follows adds
// and edits, and is filtered, ordered and paged the way the client asks;
// enrolments are checked against the members.

#include "handlers/handlers.h"
#include "handlers/request_values.h"

#include <algorithm>
#include <cstdlib>

using Json = ServiceDouble::Json;

namespace {
using request_values::error;
using request_values::param;
using request_values::text;

// Used for both the page count and the slice of rows, which must agree.
constexpr long long kPageSize = 10;
// A fixed time instead of the clock keeps the reply for an added member the same in each run.
const char* const kNewLeadTime = "2025-03-04 10:00:00";

// The session's copy of the list fixture's data, made on first use.
Json& listState(ServiceDouble& d, ServiceDouble::Session& s) {
    // Returns a reference into the session, so what one handler writes shows in the next call of
    // the same session, while the fixture stays as it was.
    if (!s.state.contains("memberList")) {
        auto entry = d.fixture("memberList");
        Json data = entry && entry->contains("data") ? (*entry)["data"] : Json::object();
        // Guarantees the array that the functions below read with at("members"), which throws when
        // the key is missing.
        if (!data.value("members", Json()).is_array()) data["members"] = Json::array();
        s.state["memberList"] = std::move(data);
    }
    return s.state["memberList"];
}

// The name of the entry with this id in one of the option lists.
Json nameOf(const Json& data, const char* list, const Json& id) {
    // Without this, a null id would equal the null that stands for an entry without an id.
    if (id.is_null()) return Json();
    for (const Json& e : data.value(list, Json::array()))
        if (e.value("id", Json()) == id) return e.value("name", Json());
    return Json();
}

// The pointer leads into the session's array, so writing through it edits the stored member.
// Adding or removing members can invalidate it. An id sent as text finds nothing.
Json* memberById(Json& data, const Json& id) {
    if (!id.is_number_integer()) return nullptr;
    for (Json& row : data["members"])
        if (row.value("id", Json()) == id) return &row;
    return nullptr;
}

bool validMobile(const std::string& m) {
    // The length is tested first, so m[0] is read only when it exists.
    return m.size() == 11 && m[0] == '1' && std::all_of(m.begin(), m.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A date of the form yyyy-MM-dd; such texts order as their days do.
bool isDay(const std::string& t) {
    if (t.size() != 10 || t[4] != '-' || t[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (t[i] < '0' || t[i] > '9') return false;
    return true;
}

// Why an enrolment is refused, or nothing. A word-learning enrolment names
// no subjects, so only it may send an empty lesson list.
std::string enrolRefusal(Json& data, const Json& p) {
    // The checks run in order and the first failure decides the text, so an unknown member is
    // reported before any fault in the form.
    if (!memberById(data, param(p, "id"))) return "学员不存在";
    // The lessons arrive as JSON text. With exceptions turned off, broken text gives a discarded
    // value, which is not an array and is refused like a missing choice.
    const Json lessons = Json::parse(text(p, "lessons"), nullptr, false);
    if (!lessons.is_array() || (lessons.empty() && text(p, "app") != "word")) return "请选择课程";
    const std::string begin = text(p, "begin_date"), end = text(p, "end_date");
    if (!isDay(begin) || !isDay(end)) return "请选择有效期限";
    // Comparing as text works only because both passed isDay(): "2025-03-09" sorts before
    // "2025-03-10". Equal days are allowed.
    if (begin > end) return "开始时间不能晚于结束时间";
    const std::string channel = text(p, "channel");
    if (channel != "微信" && channel != "支付宝" && channel != "其它") return "支付方式不正确";
    return {};
}

// The member with the id in "except" may keep its own number. An add passes null, which exempts no
// member that has an id.
bool mobileTaken(const Json& data, const std::string& mobile, const Json& except) {
    for (const Json& row : data.at("members"))
        if (row.value("mobile", std::string()) == mobile && row.value("id", Json()) != except) return true;
    return false;
}

// A refusal text for the form's values, or empty.
std::string refusal(const Json& data, const Json& p, const Json& self) {
    if (text(p, "name").empty()) return "请填写姓名";
    const std::string mobile = text(p, "mobile");
    if (!validMobile(mobile)) return "手机号格式不正确";
    if (mobileTaken(data, mobile, self)) return "该手机号已存在";
    return {};
}

// Sets only the form's fields, so an edit keeps the id, the phase and the last contact. Grade and
// staff are stored as id and name, but the source only as its name, which the filter in matches()
// relies on.
void writeForm(const Json& data, const Json& p, Json& row) {
    for (const char* key : {"name", "mobile", "gender", "school", "birthday", "note"}) row[key] = text(p, key);
    row["grade"] = param(p, "grade_id");
    row["grade_name"] = nameOf(data, "grades", param(p, "grade_id"));
    row["staff_id"] = param(p, "staff_id");
    row["staff_name"] = nameOf(data, "staffs", param(p, "staff_id"));
    row["intend"] = text(p, "intend");
    row["source"] = nameOf(data, "sources", param(p, "source"));
}

// A null parameter switches its filter off, and the remaining ones must all hold. Phase, intend
// and source arrive as ids while the rows hold names, so these are looked up in the option lists
// before comparing.
bool matches(const Json& data, const Json& row, const Json& p) {
    const Json phase = param(p, "phase");
    if (!phase.is_null() && row.value("phase", Json()) != nameOf(data, "phases", phase)) return false;
    const Json grade = param(p, "grade");
    if (!grade.is_null() && row.value("grade", Json()) != grade) return false;
    const Json staff = param(p, "staff_id");
    if (!staff.is_null() && row.value("staff_id", Json()) != staff) return false;
    const Json intend = param(p, "intend");
    if (!intend.is_null() && row.value("intend", Json()) != nameOf(data, "intends", intend)) return false;
    const Json source = param(p, "sources");
    if (!source.is_null() && row.value("source", Json()) != nameOf(data, "sources", source)) return false;
    return true;
}

// A member never contacted gets an empty text, which sorts before any time: last in descending
// order, first in ascending.
std::string activity(const Json& row) {
    const Json t = row.value("last_communicate_time", Json());
    return t.is_string() ? t.get<std::string>() : std::string();
}

Json listReply(const Json& data, const Json& p) {
    std::vector<Json> rows;
    for (const Json& row : data.at("members"))
        if (matches(data, row, p)) rows.push_back(row);
    const bool ascending = text(p, "order") == "ASC";
    // The stable sort keeps the stored order among equal times. As memberAdd inserts at the front,
    // the latest added member leads those without a contact time.
    std::stable_sort(rows.begin(), rows.end(), [ascending](const Json& a, const Json& b) {
        return ascending ? activity(a) < activity(b) : activity(a) > activity(b);
    });
    const Json pageParam = param(p, "page");
    // A missing page, one that is not an integer, or one below 1 is read as the first page.
    const long long page = pageParam.is_number_integer() ? std::max(1LL, pageParam.get<long long>()) : 1;
    const long long total = static_cast<long long>(rows.size());

    // Starts from a copy so the reply also carries the option lists; the phases and members are
    // then replaced in the copy only.
    Json out = data;
    Json phases = Json::array();
    for (Json phase : data.value("phases", Json::array())) {
        long long count = 0;
        // Counts over all members rather than the filtered rows, so the phase numbers do not
        // change with the chosen filter.
        for (const Json& row : data.at("members"))
            if (row.value("phase", Json()) == phase.value("name", Json())) ++count;
        phase["cnt"] = count;
        phases.push_back(std::move(phase));
    }
    out["phases"] = std::move(phases);
    out["total"] = total;
    // Rounds up: 23 members give 32 / 10 = 3 pages, and an empty list still reports one.
    out["total_page"] = std::max(1LL, (total + kPageSize - 1) / kPageSize);
    Json shown = Json::array();
    // Page 3 of 23 rows runs from index 20 to 22. A page past the end starts at or beyond the
    // total and stays empty.
    for (long long i = (page - 1) * kPageSize; i < total && i < page * kPageSize; ++i) shown.push_back(rows[i]);
    out["members"] = std::move(shown);
    return out;
}

}  // namespace

void installMemberHandlers(ServiceDouble& d) {
    d.setHandler("memberList", [&d](const Json& p, ServiceDouble::Session& s) -> Json {
        return {{"data", listReply(listState(d, s), p)}};
    });
    d.setHandler("memberGet", [&d](const Json& p, ServiceDouble::Session& s) -> Json {
        if (const Json* row = memberById(listState(d, s), param(p, "id"))) return {{"data", *row}};
        return error(1, "学员不存在");
    });
    d.setHandler("memberAdd", [&d](const Json& p, ServiceDouble::Session& s) -> Json {
        Json& data = listState(d, s);
        // Checked before anything is stored, so a refused add leaves the list as it was.
        if (std::string no = refusal(data, p, Json()); !no.empty()) return error(1, no);
        // One above the highest id present, or 1 for an empty list.
        long long next = 1;
        for (const Json& row : data.at("members")) next = std::max(next, row.value("id", 0LL) + 1);
        const Json phases = data.value("phases", Json::array());
        Json row{{"id", next}};
        writeForm(data, p, row);
        row["last_communicate_time"] = nullptr;
        row["last_communicate_info"] = nullptr;
        // A new member starts in the first phase of the option list, or with none if that list is
        // empty.
        row["phase"] = phases.empty() ? Json() : phases.front().value("name", Json());
        row["phase_time"] = kNewLeadTime;
        data["members"].insert(data["members"].begin(), std::move(row));
        return {{"data", true}};
    });
    d.setHandler("memberUpdate", [&d](const Json& p, ServiceDouble::Session& s) -> Json {
        Json& data = listState(d, s);
        Json* row = memberById(data, param(p, "id"));
        if (!row) return error(1, "学员不存在");
        // Passes the member's own id, so saving the form with an unchanged mobile is not refused
        // as a duplicate.
        if (std::string no = refusal(data, p, param(p, "id")); !no.empty()) return error(1, no);
        writeForm(data, p, *row);
        return {{"data", true}};
    });
    // Only checks the request; an accepted enrolment changes nothing in the member list.
    d.setHandler("memberEnroll", [&d](const Json& p, ServiceDouble::Session& s) -> Json {
        if (std::string no = enrolRefusal(listState(d, s), p); !no.empty()) return error(1, no);
        return {{"data", true}};
    });
}
