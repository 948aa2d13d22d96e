// A member's records: follow-ups and pay records, each kept per member id
// and started from its fixture the first time that member is asked for.
// A new follow-up goes first in its member's list; a refund marks its pay
// record refunded in every list that holds it and in the lists made
// later, so the next read shows it.

#include "handlers/handlers.h"
#include "handlers/request_values.h"

#include <QDateTime>
#include <cstdlib>

using Json = ServiceDouble::Json;

namespace {
using request_values::error;
using request_values::param;
using request_values::text;
using request_values::keyOf;

// The member's copy of a list fixture, made on first use.
Json& memberList(ServiceDouble& d, ServiceDouble::Session& s, const std::string& func, const std::string& member) {
    Json& lists = s.state["records"][func];
    if (!lists.contains(member)) {
        auto entry = d.fixture(func);
        Json data = entry && entry->contains("data") && (*entry)["data"].is_array() ? (*entry)["data"] : Json::array();
        lists[member] = std::move(data);
    }
    return lists[member];
}

// The refunds made so far, by pay record id.
Json& refunds(ServiceDouble::Session& s) {
    if (!s.state.contains("refunds")) s.state["refunds"] = Json::object();
    return s.state["refunds"];
}

Json withRefunds(Json records, const Json& done) {
    for (Json& record : records) {
        const std::string id = keyOf(record.value("id", Json()));
        if (!id.empty() && done.contains(id)) record.update(done[id]);
    }
    return records;
}

std::string staffName(ServiceDouble& d, const Json& staffId) {
    if (staffId.is_null()) return {};
    auto entry = d.fixture("memberList");
    const Json staffs = entry ? entry->value("data", Json::object()).value("staffs", Json::array()) : Json::array();
    for (const Json& staff : staffs)
        if (staff.value("id", Json()) == staffId) return staff.value("name", std::string());
    return {};
}

std::string now() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

// The amount of a refund request, or a negative value when it is no amount.
double amountOf(const std::string& money) {
    if (money.empty()) return -1;
    char* end = nullptr;
    const double value = std::strtod(money.c_str(), &end);
    return end && *end == '\0' ? value : -1;
}

std::string textOf(const Json& v) { return v.is_string() ? v.get<std::string>() : std::string(); }
}  // namespace

void installRecordHandlers(ServiceDouble& d) {
    // The enrolments ("memberEnrollList") are the scheduling handlers': they
    // count the lessons scheduled so far.
    d.setHandler("followUpGet", [&d](const Json& p, ServiceDouble::Session& s) -> Json {
        const std::string member = keyOf(param(p, "id"));
        if (member.empty()) return error(1, "学员不存在");
        return {{"data", memberList(d, s, "followUpGet", member)}};
    });
    d.setHandler("memberOrderList", [&d](const Json& p, ServiceDouble::Session& s) -> Json {
        const std::string member = keyOf(param(p, "id"));
        if (member.empty()) return error(1, "学员不存在");
        // Copies: the session's state is an ordered map, whose references a
        // new key invalidates.
        const Json done = refunds(s);
        return {{"data", withRefunds(memberList(d, s, "memberOrderList", member), done)}};
    });
    d.setHandler("followUpAdd", [&d](const Json& p, ServiceDouble::Session& s) -> Json {
        const std::string member = keyOf(param(p, "id"));
        if (member.empty()) return error(1, "学员不存在");
        const std::string content = text(p, "content");
        if (content.empty()) return error(1, "请填写沟通记录");
        Json& list = memberList(d, s, "followUpGet", member);
        list.insert(list.begin(), Json{{"name", staffName(d, param(p, "staff_id"))},
                                       {"type", "跟进"},
                                       {"content", content},
                                       {"update_time", now()}});
        return {{"data", true}};
    });
    // Every member's pay records hold the same record ids (one fixture), so
    // a record is looked up in the fixture and its refund kept by id.
    d.setHandler("memberRefund", [&d](const Json& p, ServiceDouble::Session& s) -> Json {
        const Json records = d.fixture("memberOrderList").value_or(Json::object()).value("data", Json::array());
        const Json id = param(p, "id");
        for (const Json& record : records) {
            if (!id.is_number_integer() || record.value("id", Json()) != id) continue;
            if (record.value("type", Json()) == "退费" || refunds(s).contains(keyOf(id)))
                return error(1, "该记录已退费");
            const double paid = amountOf(textOf(record.value("money", Json())));
            const double asked = amountOf(text(p, "money"));
            if (asked <= 0 || asked > paid) return error(1, "退费金额不正确");
            if (text(p, "channel").empty()) return error(1, "请选择退费渠道");
            refunds(s)[keyOf(id)] = Json{{"type", "退费"},
                                   {"refund_money", text(p, "money")},
                                   {"refund_time", now()},
                                   {"refund_channel", text(p, "channel")},
                                   {"refund_operator_id", param(p, "staff_id")},
                                   {"refund_operator", staffName(d, param(p, "staff_id"))},
                                   {"refund_note", text(p, "note")}};
            return {{"data", true}};
        }
        return error(1, "缴费记录不存在");
    });
}
