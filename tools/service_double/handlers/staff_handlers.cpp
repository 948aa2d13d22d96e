// The staff and store pages: the staff list starts from its fixture and
// follows adds, edits and deletes; the lesson-preparation accounts of the
// store details follow "prepareAdd".

#include "handlers/handlers.h"
#include "handlers/request_values.h"

using Json = ServiceDouble::Json;

namespace {
using request_values::error;

// The session's copy of a fixture's data, made on first use.
Json& stateOf(ServiceDouble& d, ServiceDouble::Session& s, const std::string& func, Json fallback) {
    // The fixture is copied once per session and func. Without this test a later call would copy
    // it again and undo the adds, edits and deletes made so far.
    if (!s.state.contains(func)) {
        auto entry = d.fixture(func);
        // The fallback is stored when there is no fixture or it has no "data" entry, so callers
        // find a value of the shape they work with.
        s.state[func] = entry && entry->contains("data") ? (*entry)["data"] : std::move(fallback);
    }
    // The reference leads into the session state itself, so a change made through it shows in the
    // next read.
    return s.state[func];
}

// The pointer leads into the given list and stays usable while no row is added or erased. It is
// null when no row has the id.
Json* staffById(Json& staff, long long id) {
    for (Json& row : staff)
        if (row.value("id", 0LL) == id) return &row;
    return nullptr;
}

// Takes the id as a number or as text, so 7 and "7" name the same row. A missing or unreadable id
// becomes -1, which stays distinct from the 0 that prepareAdd takes as a request for a new
// account.
long long idParam(const Json& p) {
    const Json& id = p.value("id", Json());
    if (id.is_number_integer()) return id.get<long long>();
    if (id.is_string()) {
        try {
            return std::stoll(id.get<std::string>());
        } catch (const std::exception&) {
        }
    }
    return -1;
}

std::string text(const Json& p, const char* key) {
    const Json& v = p.value(key, Json());
    return v.is_string() ? v.get<std::string>() : std::string();
}

// The row with the id in except is left out, so staffUpdate can save a person whose number is
// unchanged. staffAdd passes -1 because its row has no id yet.
bool mobileTaken(const Json& staff, const std::string& mobile, long long except) {
    for (const Json& row : staff)
        if (row.value("mobile", std::string()) == mobile && row.value("id", 0LL) != except) return true;
    return false;
}
}

void installStaffHandlers(ServiceDouble& d) {
    d.setHandler("staffList", [&d](const Json&, ServiceDouble::Session& s) -> Json {
        return {{"data", stateOf(d, s, "staffList", Json::array())}};
    });
    d.setHandler("staffAdd", [&d](const Json& p, ServiceDouble::Session& s) -> Json {
        Json& staff = stateOf(d, s, "staffList", Json::array());
        const std::string mobile = text(p, "mobile");
        if (mobileTaken(staff, mobile, -1)) return error(1, "该手机号已是本店员工");
        // One above the highest id in the list: ids 3 and 7 give 8, and an empty list gives 1.
        long long next = 1;
        for (const Json& row : staff) next = std::max(next, row.value("id", 0LL) + 1);
        staff.push_back({{"id", next}, {"name", text(p, "name")}, {"mobile", mobile},
                         {"role", text(p, "role")}, {"create_time", "2025-01-06 10:00:00"}});
        return {{"data", true}};
    });
    d.setHandler("staffUpdate", [&d](const Json& p, ServiceDouble::Session& s) -> Json {
        Json& staff = stateOf(d, s, "staffList", Json::array());
        Json* row = staffById(staff, idParam(p));
        if (!row) return error(1, "员工不存在");
        if (mobileTaken(staff, text(p, "mobile"), idParam(p))) return error(1, "该手机号已是本店员工");
        (*row)["name"] = text(p, "name");
        (*row)["mobile"] = text(p, "mobile");
        (*row)["role"] = text(p, "role");
        return {{"data", true}};
    });
    d.setHandler("staffDelete", [&d](const Json& p, ServiceDouble::Session& s) -> Json {
        Json& staff = stateOf(d, s, "staffList", Json::array());
        const long long id = idParam(p);
        for (auto it = staff.begin(); it != staff.end(); ++it) {
            if (it->value("id", 0LL) == id) {
                // Erasing invalidates the iterator, so the handler must return here and not go on
                // with the loop.
                staff.erase(it);
                return {{"data", true}};
            }
        }
        return error(1, "员工不存在");
    });

    d.setHandler("storeDetails", [&d](const Json&, ServiceDouble::Session& s) -> Json {
        return {{"data", stateOf(d, s, "storeDetails", Json::object())}};
    });
    d.setHandler("prepareAdd", [&d](const Json& p, ServiceDouble::Session& s) -> Json {
        Json& details = stateOf(d, s, "storeDetails", Json::object());
        // The [] operator creates missing levels as null, and the array test below then turns the
        // null into an empty list.
        Json& accounts = details["prepare"]["data"];
        if (!accounts.is_array()) accounts = Json::array();
        const long long id = idParam(p);
        const std::string mobile = text(p, "mobile");
        const std::string password = text(p, "password");
        // An id other than 0 changes the password of an existing account and leaves its mobile and
        // name alone. A request without an id arrives as -1 and ends in the error, not in a new
        // account.
        if (id != 0) {
            for (Json& account : accounts) {
                if (account.value("id", 0LL) == id) {
                    account["password"] = password;
                    return {{"data", true}};
                }
            }
            return error(1, "备课账号不存在");
        }
        // Checked after the password branch, so passwords can still be changed when both places
        // are taken.
        if (accounts.size() >= 2) return error(1, "每个门店最多可创建2个备课账号");
        long long next = 201;
        for (const Json& account : accounts) next = std::max(next, account.value("id", 0LL) + 1);
        accounts.push_back({{"id", next}, {"mobile", mobile}, {"name", "备课账号" + std::to_string(accounts.size() + 1)},
                            {"password", password}});
        return {{"data", true}};
    });
}
