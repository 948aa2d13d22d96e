// The class board. The board starts as the sign-list fixture and every
// "memberSignUpdate" changes it: a member still to sign in moves to the
// signed list, signed in; a signed-in member is signed out; a signed-out
// member is signed in again. Each member has a class detail of their own
// (1004 has no records at all) and print requests of their own; a printed or
// deleted request (reported with "printCommit", whose handler keeps the
// reported ids in session state "committedPrintIds") leaves its member's
// list, and the live status marks "print" only while a member has requests
// left. Documents are served by the double itself.

#include "handlers/handlers.h"
#include "handlers/request_values.h"

#include <QTime>
#include <algorithm>
#include <map>
#include <optional>

using Json = ServiceDouble::Json;

namespace {
using request_values::error;
using request_values::param;
using request_values::idOf;

// Local wall-clock time with no date, as toggleSign writes it into signin_time and signout_time.
std::string now() { return QTime::currentTime().toString(QStringLiteral("HH:mm:ss")).toStdString(); }

// The session's own board, copied from the fixture on first use; later calls return the same
// object, so changes made through the reference last for the session. Adding another key to
// s.state can invalidate that reference, so finish with it before calling code that may seed other
// state.
Json& board(ServiceDouble& d, ServiceDouble::Session& s) {
    if (!s.state.contains("signBoard")) {
        auto entry = d.fixture("memberSignList");
        s.state["signBoard"] = entry && entry->contains("data") ? (*entry)["data"] : Json::object();
    }
    return s.state["signBoard"];
}

// A served document for each request of the fixtures.
const std::map<long long, std::string> kDocuments = {
    {9901, "教材第一单元.pdf"}, {9902, "math-exercise-2p.pdf"}, {9903, "英语阅读.pdf"},
    {9910, "单词卡片.pdf"}, {9911, "语文练习.pdf"},
};

// Builds one open request in the shape of the fixture's items. The lesson id is derived from the
// request id: 9903 gives 3100 + 3 = 3103, 9911 gives 3111. "pdf" stays empty here because
// printRequests fills it for every item at once.
Json request(const std::string& member, long long memberId, long long id, const std::string& name,
             const std::string& subject, const std::string& time) {
    return {{"member", member}, {"member_id", memberId}, {"id", id}, {"name", name}, {"lesson_id", 3100 + id % 100},
            {"type", "xuean"}, {"subject", subject}, {"time", time}, {"status", 0}, {"pdf", ""}};
}

// Requests by member id (as text, the key of a JSON map).
Json& printRequests(ServiceDouble& d, ServiceDouble::Session& s) {
    // Seeded once per session and not changed afterwards: printed or deleted requests stay in
    // these lists, and openRequests filters them out on each read.
    if (!s.state.contains("signPrintRequests")) {
        Json lists = Json::object();
        Json first = Json::array();
        auto entry = d.fixture("memberSignPrintList");
        // The items of every fixture group go to member 1001, whatever member the group names.
        if (entry && entry->contains("data") && (*entry)["data"].is_array())
            for (const Json& group : (*entry)["data"])
                for (const Json& item : group.value("items", Json::array())) first.push_back(item);
        first.push_back(request("李思源", 1001, 9903, "英语阅读 第二篇", "英语", "2025-03-08 10:20:00"));
        lists["1001"] = first;
        lists["1002"] = Json::array({request("张雨涵", 1002, 9910, "单词卡片 Unit2.pdf", "英语", "2025-03-08 10:55:00"),
                                     request("张雨涵", 1002, 9911, "语文练习 第五课", "语文", "2025-03-08 11:00:00")});
        for (auto& [member, list] : lists.items())
            for (Json& item : list) {
                // Overwrites whatever "pdf" the item had, fixture items included. Request 9910
                // gets the URL of 单词卡片.pdf; an id missing from kDocuments gets an empty string, so
                // a new request needs an entry there too.
                const auto id = idOf(item.value("id", Json()));
                auto doc = id ? kDocuments.find(*id) : kDocuments.end();
                item["pdf"] = doc == kDocuments.end() ? "" : d.fileUrl(QString::fromStdString(doc->second)).toStdString();
            }
        s.state["signPrintRequests"] = lists;
    }
    return s.state["signPrintRequests"];
}

// A member's requests not yet printed or deleted.
Json openRequests(ServiceDouble& d, ServiceDouble::Session& s, long long memberId) {
    const Json& lists = printRequests(d, s);
    const std::string key = std::to_string(memberId);
    // value() reads without adding a key to s.state, so the reference `lists` stays valid. Before
    // the first "printCommit" the default is an empty array and nothing is filtered.
    const Json done = s.state.value("committedPrintIds", Json::array());
    Json out = Json::array();
    // The const operator[] below needs an existing key, so a member without a list has to leave
    // here.
    if (!lists.contains(key)) return out;
    for (const Json& item : lists[key])
        if (std::find(done.begin(), done.end(), item.value("id", Json())) == done.end()) out.push_back(item);
    return out;
}

// A missing or unreadable member id counts as having no requests.
bool hasRequests(ServiceDouble& d, ServiceDouble::Session& s, const Json& memberId) {
    const auto id = idOf(memberId);
    return id && !openRequests(d, s, *id).empty();
}

// Takes the rows by value, so "print" is worked out afresh for each reply and never stored.
// Anything but an array becomes an empty one.
Json liveStatus(ServiceDouble& d, ServiceDouble::Session& s, Json rows) {
    if (!rows.is_array()) return Json::array();
    for (Json& row : rows) row["print"] = hasRequests(d, s, row.value("member_id", Json())) ? 1 : 0;
    return rows;
}

// Signed-out members stay in "sign" with is_sign 0, so the size of the list is not the count:
// three rows with one signed out give 2. Must run after each change to the board.
void recount(Json& b) {
    long long signedIn = 0;
    for (const Json& row : b.value("sign", Json::array()))
        if (row.value("is_sign", Json()) == 1) ++signedIn;
    b["statistic"]["sign_count"] = signedIn;
}

// Moves one member a step on and edits the board in place. The signed list is searched first, so a
// member who has already signed in toggles there and only one still waiting changes lists. The
// caller refreshes the statistic.
Json toggleSign(Json& b, long long memberId) {
    Json& signedList = b["sign"];
    Json& waiting = b["no_sign"];
    for (Json& row : signedList) {
        // idOf gives an empty optional for an unreadable id, which never equals memberId, so such
        // rows are skipped.
        if (idOf(row.value("member_id", Json())) != memberId) continue;
        if (row.value("is_sign", Json()) == 1) {
            row["is_sign"] = 0;
            row["signout_time"] = now();
        } else {
            // Signing in again replaces the earlier sign-in time and clears the sign-out time;
            // signing out above keeps the sign-in time.
            row["is_sign"] = 1;
            row["signin_time"] = now();
            row["signout_time"] = nullptr;
        }
        return {{"data", nullptr}};
    }
    for (auto it = waiting.begin(); it != waiting.end(); ++it) {
        if (idOf(it->value("member_id", Json())) != memberId) continue;
        // Copied before the erase, which destroys the element and invalidates the iterator; the
        // loop is left by the return below, so `it` is not used again.
        Json row = *it;
        waiting.erase(it);
        row["is_sign"] = 1;
        row["signin_time"] = now();
        row["signout_time"] = nullptr;
        signedList.push_back(row);
        return {{"data", nullptr}};
    }
    return error(1, "会员不在今日课表中");
}

// The class detail of a member of the board; 1001 is the fixture's.
Json detailOf(ServiceDouble& d, ServiceDouble::Session& s, long long memberId) {
    struct Extra {
        int mistakes;
        // Text, because a JSON number would lose the trailing zero of values such as "1.30" and
        // "2.00".
        const char* minutes;
        const char* gender;
        const char* grade;
    };
    static const std::map<long long, Extra> kExtras = {
        {1001, {3, "1.30", "男", "五年级"}}, {1002, {1, "0.05", "女", "四年级"}},
        {1003, {0, "45", "男", "六年级"}},  {1004, {0, "0", "女", "三年级"}},
        {1005, {2, "2.00", "男", "五年级"}},
    };
    // This table, not the board, decides who has a detail: a member added to the board fixture is
    // refused here until given an entry.
    auto extra = kExtras.find(memberId);
    if (extra == kExtras.end()) return error(1, "会员不存在");
    Json data;
    if (memberId == 1001) {
        auto entry = d.fixture("memberSignDetail");
        data = entry && entry->contains("data") ? (*entry)["data"] : Json::object();
    } else {
        std::string name;
        Json& b = board(d, s);
        // Both lists are searched because signing in moves a member from one to the other. A
        // member in neither keeps an empty name.
        for (const char* list : {"sign", "no_sign"})
            for (const Json& row : b.value(list, Json::array()))
                if (idOf(row.value("member_id", Json())) == memberId) name = row.value("name", std::string());
        data = {{"member", {{"id", memberId}, {"name", name}, {"gender", extra->second.gender},
                            {"grade_name", extra->second.grade}, {"staff_id", 11}, {"staff_name", "王丽"}}},
                {"enroll_list", Json::array()}, {"result", Json::array()}, {"sign_list", Json::array()}};
        // Without records the three lists are still sent, as empty arrays.
        if (memberId != 1004) {
            data["enroll_list"].push_back({{"grade_name", extra->second.grade}, {"subject_name", "英语"}, {"lecture", "第2讲"},
                                           {"lesson_name", "Unit 2 My family"}, {"begin_time", "14:30"}});
            data["result"].push_back({{"time", "14:35"}, {"content", "单词学习20个"}, {"minute", 18},
                                      {"start_time", "14:35"}, {"end_time", "14:53"}, {"type", 1}});
            // The record id follows the member id: 1002 gives 70000 + 2 = 70002.
            data["sign_list"].push_back({{"id", 70000 + memberId % 100}, {"class_date", "2025-03-08"},
                                         {"signin_time", "14:28:00"}, {"signout_time", ""}});
        }
    }
    // Set for both branches, so for 1001 the table's values replace those of the fixture.
    data["mistake_count"] = extra->second.mistakes;
    data["total_minutes"] = extra->second.minutes;
    return {{"data", data}};
}

Json printList(ServiceDouble& d, ServiceDouble::Session& s, long long memberId) {
    const Json items = openRequests(d, s, memberId);
    // No requests means no group at all, rather than a group with empty items; it also guards
    // items[0] below.
    if (items.empty()) return {{"data", Json::array()}};
    return {{"data", Json::array({{{"member", items[0].value("member", std::string())}, {"member_id", memberId},
                                   {"items", items}}})}};
}

}  // namespace

// The handlers keep `d` by reference, so it must outlive them. They share the session's board and
// print requests, each seeded by whichever handler needs it first.
void installSignHandlers(ServiceDouble& d) {
    d.setHandler("memberSignList", [&d](const Json&, ServiceDouble::Session& s) -> Json {
        // A copy, for two reasons: liveStatus may add the print requests to s.state, which could
        // invalidate a reference to the board, and the computed "print" marks belong in the reply
        // only.
        Json b = board(d, s);
        b["cache_data"] = liveStatus(d, s, b.value("cache_data", Json::array()));
        return {{"data", b}};
    });
    d.setHandler("memberSignRefresh", [&d](const Json&, ServiceDouble::Session& s) -> Json {
        // The rows come from the refresh fixture on each call, not from the board; only their
        // "print" marks follow the session.
        auto entry = d.fixture("memberSignRefresh");
        return {{"data", liveStatus(d, s, entry && entry->contains("data") ? (*entry)["data"] : Json::array())}};
    });
    d.setHandler("memberSignUpdate", [&d](const Json& p, ServiceDouble::Session& s) -> Json {
        // Accepts 1002 or "1002"; text that is not the plain decimal form, such as "01002", is
        // refused.
        const auto id = idOf(param(p, "member_id"));
        if (!id) return error(1, "会员不存在");
        Json& b = board(d, s);
        Json reply = toggleSign(b, *id);
        // Runs after the toggle so that the next "memberSignList" reports the new count; for an
        // unknown member it changes no row and the count comes out the same.
        recount(b);
        return reply;
    });
    d.setHandler("memberSignDetail", [&d](const Json& p, ServiceDouble::Session& s) -> Json {
        const auto id = idOf(param(p, "member_id"));
        return id ? detailOf(d, s, *id) : error(1, "会员不存在");
    });
    d.setHandler("memberSignPrintList", [&d](const Json& p, ServiceDouble::Session& s) -> Json {
        const auto id = idOf(param(p, "member_id"));
        return id ? printList(d, s, *id) : error(1, "会员不存在");
    });
}
