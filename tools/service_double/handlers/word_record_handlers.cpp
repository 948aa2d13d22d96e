// A member's word learning: the word enrolments with their study plans, the
// stage test, and the special trainings. Every member sees the enrolments of
// the fixture; a package's study plans and statuses are kept by package id
// (the study-plan calls name only the package), so a generated plan or a
// marked one shows in the next list. Trainings are kept per member id and
// start from the fixture. Every document address points at a file the double
// serves itself.
//
// Generating a study plan needs a package without plans or with its stage
// test done; each plan generated after a done test takes one of the plans
// still to come, and none are left once they are all taken.

#include "handlers/handlers.h"
#include "handlers/request_values.h"

#include <QDate>
#include <QUrl>
#include <algorithm>

using Json = ServiceDouble::Json;

namespace {
using request_values::error;
using request_values::param;
using request_values::text;
using request_values::keyOf;
using request_values::fixtureData;

// The grades of this id and above take the senior question types.
constexpr long long kFirstSeniorGrade = 30;
const char* const kNewPlanFile = "xuean_new.pdf";
const char* const kStageTestPicture = "stage_test_qr.jpg";
const char* const kTrainExercise = "train_exercise.pdf";
const char* const kTrainAnswer = "train_answer.pdf";

// Keeps just the file name of the fixture's address and has the double serve it: a path ending in
// /a/plan.pdf becomes the double's address of plan.pdf. An empty or non-text address gives an
// empty text.
std::string served(const ServiceDouble& d, const Json& url) {
    if (!url.is_string() || url.get<std::string>().empty()) return {};
    return d.fileUrl(QUrl(QString::fromStdString(url.get<std::string>())).fileName()).toStdString();
}

std::string today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString(); }

// Pads to two places: 3 gives "03", 12 stays "12".
std::string twoDigits(std::size_t n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

// The session's packages by id text: what of each package changes
// ("xuean", "test_status", "xuean_will_count"), made from the fixture on
// first use.
Json& packages(ServiceDouble& d, ServiceDouble::Session& s) {
    // Built once per session; building it again would drop generated plans and marked statuses.
    if (!s.state.contains("wordPackages")) {
        Json all = Json::object();
        for (const Json& order : fixtureData(d, "memberEnrollWordList", Json::array())) {
            const Json list = order.value("packages", Json::array());
            if (!list.is_array()) continue;
            for (const Json& package : list) {
                const std::string id = keyOf(package.value("id", Json()));
                if (id.empty()) continue;
                Json plans = package.value("xuean", Json::array());
                // generate and finish treat "xuean" as a list, so any other value is replaced by
                // an empty one here.
                if (!plans.is_array()) plans = Json::array();
                // The addresses are rewritten once, before they are stored. Plans added by
                // generate already carry an address of the double.
                for (Json& plan : plans) plan["url"] = served(d, plan.value("url", Json()));
                // Just the fields that can differ from the fixture's record are kept, because
                // enrolments lays this object over the package and each key here replaces the one
                // there.
                all[id] = {{"xuean", plans},
                           {"test_status", package.value("test_status", Json(0))},
                           {"xuean_will_count", package.value("xuean_will_count", Json(0))}};
            }
        }
        s.state["wordPackages"] = std::move(all);
    }
    return s.state["wordPackages"];
}

// Looks the id up through keyOf, as packages does when storing, so both sides form the key alike.
// The pointer leads into the session state, and changes made through it last.
Json* packageById(ServiceDouble& d, ServiceDouble::Session& s, const Json& id) {
    const std::string key = keyOf(id);
    if (key.empty()) return nullptr;
    Json& all = packages(d, s);
    const auto it = all.find(key);
    return it == all.end() ? nullptr : &*it;
}

// A value that is not an integer, such as the text "1", gives the fallback.
long long intOf(const Json& v, long long fallback = 0) { return v.is_number_integer() ? v.get<long long>() : fallback; }

// Starts from the fixture at each call and lays the session's changes over it, so the other fields
// of a package stay as the fixture has them.
Json enrolments(ServiceDouble& d, ServiceDouble::Session& s) {
    Json orders = fixtureData(d, "memberEnrollWordList", Json::array());
    for (Json& order : orders) {
        if (!order.contains("packages") || !order["packages"].is_array()) continue;
        for (Json& package : order["packages"]) {
            if (const Json* kept = packageById(d, s, package.value("id", Json()))) package.update(*kept);
            // These addresses are not part of the kept package state, so they are rewritten in
            // every reply.
            if (package.contains("list") && package["list"].is_array())
                for (Json& group : package["list"])
                    if (group.contains("info") && group["info"].is_array())
                        for (Json& set : group["info"]) set["url"] = served(d, set.value("url", Json()));
        }
    }
    return orders;
}

Json generate(ServiceDouble& d, ServiceDouble::Session& s, const Json& p) {
    Json* package = packageById(d, s, param(p, "plan_id"));
    if (!package) return error(1, "学习计划不存在");
    Json& plans = (*package)["xuean"];
    // The test status is read but not reset, so one done test allows further plans until the count
    // runs out.
    const bool testDone = intOf(package->value("test_status", Json())) == 1;
    // The first plan needs no test; each later one does.
    if (!plans.empty() && !testDone) return error(1, "请先完成阶段测试");
    const long long willCome = intOf(package->value("xuean_will_count", Json()));
    // The count is checked only when the test is done. A package without plans, without a done
    // test and with a count of 0 still gets its first plan.
    if (testDone && willCome <= 0) return error(1, "已生成所有学案");
    // Numbered by position, before the new plan is appended. With two plans, a done test and a
    // count of 1, the new plan is "03", the count drops to 0 and the next request is refused.
    const std::string no = twoDigits(plans.size() + 1);
    plans.push_back({{"no", no},
                     {"day", today()},
                     {"name", "学案" + no + " 单词巩固"},
                     {"words", 40},
                     {"status", 0},
                     {"url", d.fileUrl(QString::fromUtf8(kNewPlanFile)).toStdString()}});
    // The first plan also takes one from the count if there is one to take; the test keeps the
    // count from going below zero.
    if (willCome > 0) (*package)["xuean_will_count"] = willCome - 1;
    return {{"data", true}};
}

Json finish(ServiceDouble& d, ServiceDouble::Session& s, const Json& p) {
    Json* package = packageById(d, s, param(p, "plan_id"));
    if (!package) return error(1, "学习计划不存在");
    const Json status = param(p, "status");
    // The type is tested first, so true or 1.0 is refused although it may look like a 1. A status
    // of 0 is allowed and sets a marked plan back.
    if (!status.is_number_integer() || (status != 0 && status != 1)) return error(1, "状态不正确");
    const std::string no = text(p, "no");
    for (Json& plan : (*package)["xuean"]) {
        // The number is compared as text, so "03" matches and "3" does not.
        if (plan.value("no", Json()) != no) continue;
        plan["status"] = status;
        return {{"data", true}};
    }
    return error(1, "学案不存在");
}

// The member's trainings, made from the fixture on first use.
Json& trainings(ServiceDouble& d, ServiceDouble::Session& s, const std::string& member) {
    Json& lists = s.state["wordTrainings"];
    // Each member gets an own copy of the fixture's list, so a training added for one does not
    // show for another.
    if (!lists.contains(member)) lists[member] = fixtureData(d, "memberEnrollTrainList", Json::array());
    return lists[member];
}

// The download names a training but no member, so the lists of all members are searched. The
// result is a copy and does not depend on the session afterwards.
std::optional<Json> findTraining(ServiceDouble& d, ServiceDouble::Session& s, const Json& id) {
    if (!id.is_number_integer()) return std::nullopt;
    if (s.state.contains("wordTrainings"))
        for (const auto& [member, list] : s.state["wordTrainings"].items())
            for (const Json& train : list)
                if (train.value("id", Json()) == id) return train;
    // Reached when no list made so far holds the id, for example when a training is downloaded
    // before any list was opened.
    for (const Json& train : fixtureData(d, "memberEnrollTrainList", Json::array()))
        if (train.value("id", Json()) == id) return train;
    return std::nullopt;
}

// The pointer leads into the given list, so a caller that reads through it must keep that list
// alive.
const Json* byId(const Json& list, const Json& id) {
    if (!list.is_array()) return nullptr;
    for (const Json& item : list)
        if (item.value("id", Json()) == id) return &item;
    return nullptr;
}

// Ids are unique across all members, because findTraining looks by id alone. The result is at
// least 4200: a highest id of 4100 gives 4200, one of 4203 gives 4204.
long long nextTrainId(ServiceDouble::Session& s, ServiceDouble& d) {
    long long next = 4200;
    for (const Json& train : fixtureData(d, "memberEnrollTrainList", Json::array()))
        next = std::max(next, intOf(train.value("id", Json())) + 1);
    const Json lists = s.state.value("wordTrainings", Json::object());
    for (const auto& [member, list] : lists.items())
        for (const Json& train : list) next = std::max(next, intOf(train.value("id", Json())) + 1);
    return next;
}

Json addTraining(ServiceDouble& d, ServiceDouble::Session& s, const Json& p) {
    const std::string member = keyOf(param(p, "member_id"));
    if (member.empty()) return error(1, "学员不存在");
    const Json filter = fixtureData(d, "memberEnrollTrainFilter", Json::object());
    const Json gradeId = param(p, "grade_id");
    // The list searched here is a temporary that ends with this statement, so grade may be tested
    // for null but not read through.
    const Json* grade = byId(filter.value("grade", Json::array()), gradeId);
    if (!grade) return error(1, "请选择年级");
    if (!param(p, "ability").is_number_integer()) return error(1, "请选择词汇力");
    // A missing or non-integer amount becomes -1 and is refused by the range test.
    const long long amount = intOf(param(p, "amount"), -1);
    if (amount < 1 || amount > 9) return error(1, "份数不正确");
    const bool senior = intOf(gradeId) >= kFirstSeniorGrade;
    // Kept in a variable because type points into it in the loop below. Looking in the list of the
    // chosen grade's group is also what refuses question types of the other group.
    const Json types = filter.value(senior ? "tixing_senior" : "tixing_junior", Json::array());
    const Json ids = Json::parse(text(p, "question_ids"), nullptr, false);
    // One or two question types are allowed. Unreadable text is no array and is refused by the
    // first test.
    if (!ids.is_array() || ids.empty() || ids.size() > 2) return error(1, "请选择题型");
    std::string names;
    for (const Json& id : ids) {
        const Json* type = byId(types, id);
        if (!type) return error(1, "题型不属于所选年级");
        names += (names.empty() ? "" : ",") + type->value("name", std::string());
    }
    // The member's list is opened after all checks, so a refused request does not alter the
    // trainings.
    Json& list = trainings(d, s, member);
    // The shown number counts per member, unlike the id. The highest one is looked for, and
    // leading zeros do not matter: "012" reads as 12.
    long long no = 0;
    for (const Json& train : list) {
        const Json v = train.value("no", Json());
        if (v.is_string()) no = std::max(no, std::atoll(v.get<std::string>().c_str()));
    }
    long long id = nextTrainId(s, d);
    for (long long i = 0; i < amount; ++i) {
        const std::string noText = std::to_string(++no);
        // Each training goes to the front, so the newest comes first: after "007" an amount of 2
        // gives "009", "008", "007". The number is padded to three places, and the min keeps the
        // padding at zero for longer ones, so 1000 stays "1000".
        list.insert(list.begin(), Json{{"no", std::string(3 - std::min<std::size_t>(3, noText.size()), '0') + noText},
                                       {"id", id++},
                                       {"ability", param(p, "ability")},
                                       {"status", 0},
                                       {"type_name", names},
                                       {"date", today()},
                                       {"is_answer", 1},
                                       {"stage", senior ? "高中" : intOf(gradeId) <= 6 ? "小学" : "初中"}});
    }
    return {{"data", true}};
}
}  // namespace

void installWordRecordHandlers(ServiceDouble& d) {
    d.setHandler("memberEnrollWordList", [&d](const Json& p, ServiceDouble::Session& s) -> Json {
        // The member id must be given but does not choose the data, as the enrolments are the same
        // for every member.
        if (keyOf(param(p, "id")).empty()) return error(1, "学员不存在");
        return {{"data", enrolments(d, s)}};
    });
    d.setHandler("memberEnrollXueanGenerate", [&d](const Json& p, ServiceDouble::Session& s) { return generate(d, s, p); });
    d.setHandler("MemberEnrollXueanCheck", [&d](const Json& p, ServiceDouble::Session& s) -> Json {
        const Json* package = packageById(d, s, param(p, "plan_id"));
        if (!package) return error(1, "学习计划不存在");
        // Any test status other than 1 is reported as 0, the same reading generate uses.
        return {{"data",
                 {{"is_done", intOf(package->value("test_status", Json())) == 1 ? 1 : 0},
                  {"code_url", d.fileUrl(QString::fromUtf8(kStageTestPicture)).toStdString()}}}};
    });
    d.setHandler("memberEnrollXueanFinish", [&d](const Json& p, ServiceDouble::Session& s) { return finish(d, s, p); });
    d.setHandler("memberEnrollTrainList", [&d](const Json& p, ServiceDouble::Session& s) -> Json {
        const std::string member = keyOf(param(p, "member_id"));
        if (member.empty()) return error(1, "学员不存在");
        return {{"data", trainings(d, s, member)}};
    });
    d.setHandler("memberEnrollTrainFilter", [&d](const Json& p, ServiceDouble::Session&) -> Json {
        if (keyOf(param(p, "member_id")).empty()) return error(1, "学员不存在");
        return {{"data", fixtureData(d, "memberEnrollTrainFilter", Json::object())}};
    });
    d.setHandler("memberEnrollTrainAdd", [&d](const Json& p, ServiceDouble::Session& s) { return addTraining(d, s, p); });
    d.setHandler("memberEnrollTrainDownload", [&d](const Json& p, ServiceDouble::Session& s) -> Json {
        const std::optional<Json> train = findTraining(d, s, param(p, "train_id"));
        if (!train) return error(1, "专项训练不存在");
        const long long type = intOf(param(p, "type"));
        // Type 1 asks for the exercise and type 2 for the answers, which need "is_answer" to be 1.
        // A missing type reads as 0 and is refused by the next test.
        if (type == 2 && intOf(train->value("is_answer", Json())) != 1) return error(1, "暂无答案解析");
        if (type != 1 && type != 2) return error(1, "类型不正确");
        return {{"data", {{"url", d.fileUrl(QString::fromUtf8(type == 1 ? kTrainExercise : kTrainAnswer)).toStdString()}}}};
    });
}
