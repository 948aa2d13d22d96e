// Lesson scheduling: each enrolment keeps its own lesson list. Enrolment
// 5001 starts with four lessons placed around the day the double runs (one
// a week ago, one three days ago at an off-grid 09:15-10:15, one today, one
// in two days), so the client sees past, today's and future lessons on any
// day; every other enrolment starts unscheduled. Adds and updates replace
// the list, refuse times that are not hh:mm, and move the enrolment's
// "schedule_no" in the enrolment and arrange-course lists. The lessons a
// client can pick depend on the textbook version and term.
//
// The arrange-course list ("memberScheduleList") holds the store's
// enrolments of fixtures/initial/memberScheduleList; it is filtered by
// grade, subject, class type, trial or regular, staff member and scheduling
// state, ordered by "pay_time" and paged ten rows at a time.

#include "handlers/handlers.h"
#include "handlers/request_values.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <optional>
#include <set>
#include <variant>

using Json = ServiceDouble::Json;

namespace {
using request_values::error;
using request_values::param;
using request_values::idOf;

// The lesson lists by "<edition>-<term>".
Json lessonBooks(ServiceDouble& d) {
    return d.fixture("initial/memberScheduleFilterLesson").value_or(Json::object()).value("data", Json::object());
}

// The book ("21-2") a lesson id belongs to, and its name.
std::optional<std::pair<std::string, Json>> findLesson(const Json& books, const Json& lessonId) {
    if (!lessonId.is_number_integer()) return std::nullopt;
    for (const auto& [book, lessons] : books.items())
        for (const Json& lesson : lessons)
            if (lesson.value("id", Json()) == lessonId) return std::make_pair(book, lesson.value("name", Json()));
    return std::nullopt;
}

Json nameIn(const Json& options, long long id) {
    for (const Json& o : options)
        if (o.value("id", Json()) == Json(id)) return o.value("name", Json());
    return Json();
}

// The schedule as the service answers it: the lessons numbered and named,
// and the textbook version and term of the first lesson the books know.
Json scheduleReply(ServiceDouble& d, const Json& lessons) {
    const Json books = lessonBooks(d);
    const Json filter = d.fixture("memberScheduleFilter").value_or(Json::object()).value("data", Json::object());
    Json out = Json::object();
    Json shown = Json::array();
    std::optional<std::string> book;
    long long no = 1;
    for (const Json& lesson : lessons) {
        Json row{{"no", no++}};
        for (const char* key : {"date", "begin_time", "end_time", "lesson_id"}) row[key] = lesson.value(key, Json());
        const auto found = findLesson(books, row["lesson_id"]);
        row["name"] = found ? found->second : Json();
        if (found && !book) book = found->first;
        shown.push_back(std::move(row));
    }
    out["lessons"] = std::move(shown);
    if (book) {
        const auto dash = book->find('-');
        const long long version = std::stoll(book->substr(0, dash));
        const long long term = std::stoll(book->substr(dash + 1));
        out["version"] = nameIn(filter.value("versions", Json::array()), version);
        out["term"] = nameIn(filter.value("terms", Json::array()), term);
        out["version_id"] = version;
        out["term_id"] = term;
    }
    return out;
}

// The session's lesson lists by enrolment id, seeded on first use.
Json& schedules(ServiceDouble& d, ServiceDouble::Session& s) {
    if (!s.state.contains("schedules")) {
        Json seeded = Json::object();
        const Json initial = d.fixture("initial/memberScheduleGet").value_or(Json::object()).value("data", Json::object());
        const QDate today = QDate::currentDate();
        for (const auto& [id, seed] : initial.items()) {
            Json lessons = Json::array();
            for (Json lesson : seed.value("lessons", Json::array())) {
                const QDate day = today.addDays(lesson.value("day", 0));
                lesson.erase("day");
                lesson["date"] = day.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
                lessons.push_back(std::move(lesson));
            }
            seeded[id] = std::move(lessons);
        }
        s.state["schedules"] = std::move(seeded);
    }
    return s.state["schedules"];
}

// Every enrolment of the store, as the arrange-course list shows them.
Json arrangeRows(ServiceDouble& d) {
    return d.fixture("initial/memberScheduleList").value_or(Json::object()).value("data", Json::array());
}

// The enrolments the double knows, from the enrolment and arrange-course lists.
std::set<long long> knownEnrolments(ServiceDouble& d) {
    std::set<long long> ids;
    for (const Json& row : d.fixture("memberEnrollList").value_or(Json::object()).value("data", Json::array()))
        if (auto id = idOf(row.value("id", Json()))) ids.insert(*id);
    for (const Json& row : arrangeRows(d))
        if (auto id = idOf(row.value("id", Json()))) ids.insert(*id);
    return ids;
}

bool isTime(const Json& v) {
    static const QRegularExpression kTime(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
    return v.is_string() && kTime.match(QString::fromStdString(v.get<std::string>())).hasMatch();
}

bool isDate(const Json& v) {
    if (!v.is_string()) return false;
    const QString text = QString::fromStdString(v.get<std::string>());
    return text.size() == 10 && QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid();
}

// The lessons of an add or update as stored, or the refusal.
std::variant<Json, std::string> readLessons(const Json& p) {
    const Json sent = param(p, "lessons");
    const Json lessons = sent.is_string() ? Json::parse(sent.get<std::string>(), nullptr, false) : Json();
    if (!lessons.is_array()) return std::string("排课数据格式不正确");
    Json out = Json::array();
    for (const Json& lesson : lessons) {
        if (!lesson.is_object()) return std::string("排课数据格式不正确");
        if (!isDate(lesson.value("date", Json()))) return std::string("上课日期格式不正确");
        if (!isTime(lesson.value("begin_time", Json())) || !isTime(lesson.value("end_time", Json())))
            return std::string("上课时间格式不正确");
        const Json lessonId = lesson.value("lesson_id", Json());
        if (!lessonId.is_null() && !lessonId.is_number_integer()) return std::string("课程内容不正确");
        out.push_back({{"date", lesson["date"]},
                       {"begin_time", lesson["begin_time"]},
                       {"end_time", lesson["end_time"]},
                       {"lesson_id", lessonId}});
    }
    return out;
}

// The rows of a list fixture with "schedule_no" as the session has it.
Json withScheduleNo(ServiceDouble& d, ServiceDouble::Session& s, Json rows) {
    const Json& kept = schedules(d, s);
    for (Json& row : rows) {
        const auto id = idOf(row.value("id", Json()));
        if (!id) continue;
        const std::string key = std::to_string(*id);
        if (kept.contains(key)) row["schedule_no"] = kept[key].size();
    }
    return rows;
}
// The staff member's name: the staff page's edits count once it made any.
Json staffName(ServiceDouble& d, ServiceDouble::Session& s, long long id) {
    const Json staff = s.state.contains("staffList")
                           ? s.state["staffList"]
                           : d.fixture("staffList").value_or(Json::object()).value("data", Json::array());
    return nameIn(staff, id);
}

// Whether an arrange-course row passes the filters the client sent; a key
// left out does not filter.
bool arrangeMatches(ServiceDouble& d, ServiceDouble::Session& s, const Json& row, const Json& p) {
    for (const char* key : {"grade_id", "subject_id", "type_id"}) {
        const Json sent = param(p, key);
        if (sent.is_null()) continue;
        const auto id = idOf(sent);
        if (!id || idOf(row.value(key, Json())) != id) return false;
    }
    const Json trial = param(p, "trial");
    if (trial == "体验" && row.value("trial", 0) != 1) return false;
    if (trial == "正式" && row.value("trial", 0) == 1) return false;
    if (const Json staff = param(p, "staff_id"); !staff.is_null()) {
        const auto id = idOf(staff);
        const Json name = id ? staffName(d, s, *id) : Json();
        if (name.is_null() || row.value("staff", Json()) != name) return false;
    }
    const long long scheduled = row.value("schedule_no", 0LL);
    const auto state = idOf(param(p, "schedule")).value_or(0);
    if (state == 1 && scheduled == 0) return false;
    if (state == 2 && scheduled != 0) return false;
    return true;
}

Json arrangeList(ServiceDouble& d, ServiceDouble::Session& s, const Json& p) {
    constexpr long long kPageSize = 10;
    std::vector<Json> rows;
    for (const Json& row : withScheduleNo(d, s, arrangeRows(d)))
        if (arrangeMatches(d, s, row, p)) rows.push_back(row);
    const bool ascending = param(p, "order") == "ASC";
    const auto paid = [](const Json& row) { return row.value("pay_time", std::string()); };
    std::stable_sort(rows.begin(), rows.end(), [&](const Json& a, const Json& b) {
        return ascending ? paid(a) < paid(b) : paid(a) > paid(b);
    });
    const long long page = std::max(1LL, idOf(param(p, "page")).value_or(1));
    const long long total = static_cast<long long>(rows.size());
    Json shown = Json::array();
    for (long long i = (page - 1) * kPageSize; i < total && i < page * kPageSize; ++i) shown.push_back(rows[i]);
    return {{"total", total}, {"total_page", std::max(1LL, (total + kPageSize - 1) / kPageSize)}, {"list", shown}};
}
}  // namespace

void installScheduleHandlers(ServiceDouble& d) {
    d.setHandler("memberScheduleGet", [&d](const Json& p, ServiceDouble::Session& s) -> Json {
        const auto id = idOf(param(p, "id"));
        if (!id || !knownEnrolments(d).count(*id)) return error(1, "报名记录不存在");
        const Json& kept = schedules(d, s);
        const std::string key = std::to_string(*id);
        return {{"data", scheduleReply(d, kept.contains(key) ? kept[key] : Json::array())}};
    });
    d.setHandler("memberScheduleFilterLesson", [&d](const Json& p, ServiceDouble::Session&) -> Json {
        const auto edition = idOf(param(p, "edition_id"));
        const auto term = idOf(param(p, "term_id"));
        if (!edition || !term) return error(1, "请选择版本和学期");
        const Json books = lessonBooks(d);
        const std::string key = std::to_string(*edition) + "-" + std::to_string(*term);
        return {{"data", books.value(key, Json::array())}};
    });
    d.setHandler("memberScheduleAdd", [&d](const Json& p, ServiceDouble::Session& s) -> Json {
        const Json sent = param(p, "ids");
        const Json ids = sent.is_string() ? Json::parse(sent.get<std::string>(), nullptr, false) : Json();
        if (!ids.is_array() || ids.empty()) return error(1, "请选择报名记录");
        const std::set<long long> known = knownEnrolments(d);
        for (const Json& id : ids)
            if (!id.is_number_integer() || !known.count(id.get<long long>())) return error(1, "报名记录不存在");
        auto lessons = readLessons(p);
        if (auto* refusal = std::get_if<std::string>(&lessons)) return error(1, *refusal);
        Json& kept = schedules(d, s);
        for (const Json& id : ids) kept[std::to_string(id.get<long long>())] = std::get<Json>(lessons);
        return {{"data", true}};
    });
    d.setHandler("memberScheduleUpdate", [&d](const Json& p, ServiceDouble::Session& s) -> Json {
        const auto id = idOf(param(p, "id"));
        if (!id || !knownEnrolments(d).count(*id)) return error(1, "报名记录不存在");
        auto lessons = readLessons(p);
        if (auto* refusal = std::get_if<std::string>(&lessons)) return error(1, *refusal);
        schedules(d, s)[std::to_string(*id)] = std::get<Json>(lessons);
        return {{"data", true}};
    });
    d.setHandler("memberEnrollList", [&d](const Json&, ServiceDouble::Session& s) -> Json {
        return {{"data", withScheduleNo(d, s, d.fixture("memberEnrollList").value_or(Json::object()).value("data", Json::array()))}};
    });
    d.setHandler("memberScheduleList", [&d](const Json& p, ServiceDouble::Session& s) -> Json {
        return {{"data", arrangeList(d, s, p)}};
    });
}
