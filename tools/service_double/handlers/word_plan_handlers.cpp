// Word-learning plans. The stages, versions and textbooks come from the
// filter fixture; the orders and their plan packages from the enrolment
// list fixture. A plan is read and changed per package: the plan fixture is
// the plan of package 8101, the other packages of the enrolment list get a
// plan made from their own record, and every change shows in the next read.
// A new plan is checked against its order, its version's textbooks, its
// weekdays and its period, and can be read back by the id it is given.

#include "handlers/handlers.h"
#include "handlers/request_values.h"

#include <QDate>
#include <algorithm>

using Json = ServiceDouble::Json;

namespace {
using request_values::error;
using request_values::param;
using request_values::text;
using request_values::fixtureData;

// Also the starting point for the ids of added plans, see addPlan.
constexpr long long kFixturePlanId = 8101;
// Monday to Friday, Sunday first.
const Json kDefaultWeekDays = Json::array({0, 1, 1, 1, 1, 1, 0});

// A date must match the pattern and exist in the calendar: 2025-02-30 gives none.
std::optional<QDate> dateOf(const std::string& value) {
    const QDate date = QDate::fromString(QString::fromStdString(value), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) return std::nullopt;
    return date;
}

// A list sent as JSON text; none when the text holds no list of integers.
std::optional<std::vector<long long>> intList(const std::string& value) {
    // With exceptions switched off, unreadable text gives a discarded value, which is no array and
    // so ends in none. The text "[]" is a valid empty list; addPlan refuses it for the textbooks,
    // updatePlan accepts it.
    const Json list = Json::parse(value, nullptr, false);
    if (!list.is_array()) return std::nullopt;
    std::vector<long long> out;
    for (const Json& v : list) {
        if (!v.is_number_integer()) return std::nullopt;
        out.push_back(v.get<long long>());
    }
    return out;
}

// Seven flags of 0 or 1, Sunday first.
bool validWeekDays(const std::optional<std::vector<long long>>& days) {
    // Tests for none first, so a caller may dereference the days once this has returned true.
    return days && days->size() == 7 && std::all_of(days->begin(), days->end(), [](long long v) { return v == 0 || v == 1; });
}

// Kept apart from validWeekDays because addPlan asks for at least one study day, while updatePlan
// accepts a week of seven zeros.
bool anyStudyDay(const std::vector<long long>& days) {
    return std::any_of(days.begin(), days.end(), [](long long v) { return v == 1; });
}

// The version with this id and the stage that lists it, from the filter.
struct Version {
    // A copy, since versionById searches a local list that is gone when it returns.
    Json record;
    std::string stage;
};
std::optional<Version> versionById(const Json& filter, long long id) {
    const Json stages = filter.value("package", Json::object());
    for (const auto& [stage, versions] : stages.items()) {
        // A stage whose value is no list is passed over, so the loop below meets arrays only.
        if (!versions.is_array()) continue;
        for (const Json& v : versions)
            if (v.is_object() && v.value("id", Json()) == id) return Version{v, stage};
    }
    return std::nullopt;
}

// The filter keys its textbooks by the version id as text. An unknown version gives an empty
// array, so callers can loop without a test.
Json textbooksOf(const Json& filter, long long versionId) {
    const Json list = filter.value("category", Json::object()).value(std::to_string(versionId), Json::array());
    return list.is_array() ? list : Json::array();
}

// The pointer leads into the caller's list, which must outlive it and stay unchanged while it is
// used.
const Json* textbookById(const Json& textbooks, long long id) {
    for (const Json& t : textbooks)
        if (t.value("id", Json()) == id) return &t;
    return nullptr;
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ",") + n;
    return out;
}

// The reverse of joined: "A,B" gives A and B, and "A,,B" keeps the empty name in the middle. An
// empty text gives no names at all, not one empty name, so joining new names to it adds no leading
// comma.
std::vector<std::string> split(const std::string& names) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from <= names.size() && !names.empty()) {
        const std::size_t comma = names.find(',', from);
        out.push_back(names.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return out;
}

// The plan of a package of the enrolment list that has none of its own:
// its version's textbooks that it does not hold yet are on offer.
Json planOfPackage(const Json& filter, const Json& package) {
    // The type is tested before the [] access because [] on a const object needs the key to exist.
    // The -1 stands for no usable id and is meant to match no version.
    const long long versionId = package.value("package_id", Json()).is_number_integer()
                                    ? package["package_id"].get<long long>()
                                    : -1;
    const std::optional<Version> version = versionById(filter, versionId);
    const std::string held = package.value("category_names", Json()).is_string()
                                 ? package["category_names"].get<std::string>()
                                 : std::string();
    const std::vector<std::string> heldNames = split(held);
    Json offered = Json::array();
    // The package lists what it holds by name, not by id, so the comparison is on the exact name.
    // With "A" held and A, B and C in the version, B and C are on offer.
    for (const Json& t : textbooksOf(filter, versionId))
        if (std::find(heldNames.begin(), heldNames.end(), t.value("name", std::string())) == heldNames.end())
            offered.push_back(t);
    // An unknown version does not fail the plan: the stage then falls back to the package's own
    // category.
    return {{"package",
             {{"stage", version ? Json(version->stage) : package.value("category", Json())},
              {"name", package.value("name", Json())}}},
            {"begin_date", package.value("begin_date", Json())},
            {"end_date", package.value("end_date", Json())},
            {"category_names", held},
            {"categories", std::move(offered)},
            {"week_days", kDefaultWeekDays}};
}

// The session's plans by id text, made on first use.
Json& plans(ServiceDouble& d, ServiceDouble::Session& s) {
    // Built once per session, so that plans added or changed later are not replaced by fresh ones.
    if (!s.state.contains("wordPlans")) {
        const Json filter = fixtureData(d, "memberWordPlanFilter", Json::object());
        Json all = Json::object();
        for (const Json& order : fixtureData(d, "memberEnrollWordList", Json::array())) {
            const Json packages = order.value("packages", Json::array());
            if (!packages.is_array()) continue;
            for (const Json& package : packages) {
                const Json id = package.value("id", Json());
                // The map is keyed by the id as text, the same form planById and addPlan use.
                if (id.is_number_integer()) all[std::to_string(id.get<long long>())] = planOfPackage(filter, package);
            }
        }
        // Must come after the loop: it replaces the plan generated for this package, should the
        // enrolment list hold it.
        all[std::to_string(kFixturePlanId)] = fixtureData(d, "memberWordPlanGet", Json::object());
        s.state["wordPlans"] = std::move(all);
    }
    return s.state["wordPlans"];
}

// The pointer leads into the session's plans, so updatePlan changes the stored plan directly. An
// id that is not an integer value and an unknown id both give null.
Json* planById(ServiceDouble& d, ServiceDouble::Session& s, const Json& id) {
    if (!id.is_number_integer()) return nullptr;
    Json& all = plans(d, s);
    const auto it = all.find(std::to_string(id.get<long long>()));
    return it == all.end() ? nullptr : &*it;
}

bool knownOrder(ServiceDouble& d, const Json& id) {
    if (!id.is_number_integer()) return false;
    for (const Json& order : fixtureData(d, "memberEnrollWordList", Json::array()))
        if (order.value("id", Json()) == id) return true;
    return false;
}

// Digits only, so a sign, a blank or "12a" gives -1. A number too long for the type makes stoll
// throw and gives -1 as well.
long long decimalOf(const std::string& value) {
    if (value.empty() || !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    try {
        return std::stoll(value);
    } catch (const std::exception&) {
        return -1;
    }
}

// Every check runs before the session's plans are touched, so a refused request adds nothing. The
// order of the checks decides which message is returned when several values are wrong.
Json addPlan(ServiceDouble& d, ServiceDouble::Session& s, const Json& p) {
    if (!knownOrder(d, param(p, "order_id"))) return error(1, "订单不存在");
    const Json filter = fixtureData(d, "memberWordPlanFilter", Json::object());
    const long long versionId = decimalOf(text(p, "package_id"));
    const std::optional<Version> version = versionById(filter, versionId);
    if (!version) return error(1, "课包版本不存在");
    const Json textbooks = textbooksOf(filter, versionId);
    const auto cids = intList(text(p, "cids"));
    if (!cids || cids->empty()) return error(1, "请选择教材");
    std::vector<std::string> names;
    // Each id must belong to the chosen version. The names are gathered in the order of the
    // request, and that order is kept in the plan.
    for (long long id : *cids) {
        const Json* t = textbookById(textbooks, id);
        if (!t) return error(1, "教材不属于所选版本");
        names.push_back(t->value("name", std::string()));
    }
    const auto weekDays = intList(text(p, "week_days"));
    // The first test must stay first: it rules out none before the days are dereferenced for the
    // second.
    if (!validWeekDays(weekDays) || !anyStudyDay(*weekDays)) return error(1, "请选择周学习天数");
    const auto begin = dateOf(text(p, "begin_date"));
    const auto end = dateOf(text(p, "end_date"));
    if (!begin || !end) return error(1, "日期格式不正确");
    // Equal dates pass, so a plan may last a single day.
    if (*begin > *end) return error(1, "开始日期不能晚于结束日期");

    Json offered = Json::array();
    // The textbooks that were not chosen stay on offer, and updatePlan can add them later.
    for (const Json& t : textbooks)
        if (std::find(cids->begin(), cids->end(), t.value("id", -1LL)) == cids->end()) offered.push_back(t);
    Json& all = plans(d, s);
    // One above the highest id in use: with 8101 and 8105 present the new plan gets 8106. A key
    // that is no number counts as -1 and so cannot lower the result.
    long long next = kFixturePlanId;
    for (const auto& [key, plan] : all.items()) next = std::max(next, decimalOf(key) + 1);
    // The same fields as in planOfPackage, so a new plan is read and updated like the others.
    all[std::to_string(next)] = {{"package", {{"stage", version->stage}, {"name", version->record.value("name", Json())}}},
                                 {"begin_date", text(p, "begin_date")},
                                 {"end_date", text(p, "end_date")},
                                 {"category_names", joined(names)},
                                 {"categories", std::move(offered)},
                                 {"week_days", *weekDays}};
    return {{"data", true}};
}

// The cids name textbooks to add to those already held; none can be taken away here. An empty list
// is accepted and changes just the week days and the end date.
Json updatePlan(ServiceDouble& d, ServiceDouble::Session& s, const Json& p) {
    Json* plan = planById(d, s, param(p, "id"));
    if (!plan) return error(1, "学习计划不存在");
    const auto cids = intList(text(p, "cids"));
    if (!cids) return error(1, "教材格式不正确");
    Json& offered = (*plan)["categories"];
    if (!offered.is_array()) offered = Json::array();
    // All ids are checked before one is moved, so an unknown id cannot leave the textbooks half
    // moved.
    for (long long id : *cids)
        if (!textbookById(offered, id)) return error(1, "教材不在可选范围内");
    const auto weekDays = intList(text(p, "week_days"));
    if (!validWeekDays(weekDays)) return error(1, "上课日期格式不正确");
    const auto end = dateOf(text(p, "end_date"));
    if (!end) return error(1, "日期格式不正确");
    // The begin date is taken from the stored plan, as an update does not change it. If it is
    // missing or unreadable, the comparison is skipped.
    const Json beginText = plan->value("begin_date", Json());
    const auto begin = beginText.is_string() ? dateOf(beginText.get<std::string>()) : std::nullopt;
    if (begin && *end < *begin) return error(1, "结束日期不能早于开始日期");

    const Json names = plan->value("category_names", Json());
    std::vector<std::string> held = names.is_string() ? split(names.get<std::string>()) : std::vector<std::string>{};
    Json kept = Json::array();
    // Moves the chosen textbooks from the offer to the held names. With "A" held, B (1) and C (2)
    // on offer and cids [2], the plan ends with "A,C" held and B on offer. Added names follow the
    // order of the offer, not that of the request.
    for (const Json& t : offered) {
        if (std::find(cids->begin(), cids->end(), t.value("id", -1LL)) == cids->end()) kept.push_back(t);
        else held.push_back(t.value("name", std::string()));
    }
    // offered refers to the plan's own list, so this assignment updates the plan. It waits until
    // the loop over that list has ended.
    offered = std::move(kept);
    (*plan)["category_names"] = joined(held);
    (*plan)["week_days"] = *weekDays;
    (*plan)["end_date"] = text(p, "end_date");
    return {{"data", true}};
}
}  // namespace

void installWordPlanHandlers(ServiceDouble& d) {
    d.setHandler("memberWordPlanAdd", [&d](const Json& p, ServiceDouble::Session& s) { return addPlan(d, s, p); });
    d.setHandler("memberWordPlanGet", [&d](const Json& p, ServiceDouble::Session& s) -> Json {
        // The reply holds a copy, so later updates do not alter an answer already given.
        if (const Json* plan = planById(d, s, param(p, "id"))) return {{"data", *plan}};
        return error(1, "学习计划不存在");
    });
    d.setHandler("memberWordPlanUpdate", [&d](const Json& p, ServiceDouble::Session& s) { return updatePlan(d, s, p); });
}
