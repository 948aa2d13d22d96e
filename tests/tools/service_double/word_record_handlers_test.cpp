// The double's word-learning functions as the word tab meets them: what a
// call changes shows in the next read, refusals carry the service's texts,
// and every address it hands out is a file it serves.

#include "support/page_test.h"

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {

using DJson = ServiceDouble::Json;

class WordRecordHandlersTest : public PageTest {
protected:
    // Blocks until the call's coroutine has finished, so each test reads as a plain sequence in
    // which a later read sees what an earlier call changed.
    static Json call(const char* func, Json param) {
        return QCoro::waitFor(agent().asyncCall(QString::fromUtf8(func), std::move(param)));
    }
    // Searches the packages of each enrolment and returns the first with this id, or null if there
    // is none. An enrolment without packages counts as having an empty list.
    static Json package(const Json& enrolments, qint64 id) {
        for (const Json& order : enrolments)
            for (const Json& p : order.value("packages", Json::array()))
                if (p.value("id", Json()) == id) return p;
        return Json();
    }
    // The HTTP status the double answers the address with.
    static int fetch(const QString& url) {
        QNetworkAccessManager network;
        QNetworkReply* reply = network.get(QNetworkRequest(QUrl(url)));
        // The request needs a running event loop to make progress, so this waits in one rather
        // than blocking the thread.
        EXPECT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 5000)) << url.toStdString();
        // Without an HTTP answer the attribute is unset and converts to 0, which fails a
        // comparison with 200.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply->deleteLater();
        return status;
    }
};

// Follows package 8102 from no plans, through one generated plan, to that plan marked as done, and
// reads the list again after each change instead of relying on the call's own reply.
TEST_F(WordRecordHandlersTest, AGeneratedPlanAndAMarkedOneShowInTheNextList) {
    const Json before = package(call("memberEnrollWordList", {{"id", 1001}}), 8102);
    // package() gives null for a missing package, and indexing a const null by key is not allowed,
    // so the test has to stop here in that case.
    ASSERT_TRUE(before.is_object());
    EXPECT_TRUE(before["xuean"].empty());

    EXPECT_FALSE(isErrorOutcome(call("memberEnrollXueanGenerate", {{"plan_id", 8102}})));
    const Json after = package(call("memberEnrollWordList", {{"id", 1001}}), 8102);
    ASSERT_EQ(after["xuean"].size(), 1u);
    EXPECT_EQ(after["xuean"][0]["no"], "01");
    EXPECT_EQ(after["xuean"][0]["status"], 0);
    // Plans exist and the stage test is not done: no second one.
    const Json refused = call("memberEnrollXueanGenerate", {{"plan_id", 8102}});
    // The refusal comes back as an outcome with an "errmsg", so the exact text can be compared.
    EXPECT_EQ(refused.value("errmsg", Json()), "请先完成阶段测试");

    EXPECT_FALSE(isErrorOutcome(call("memberEnrollXueanFinish", {{"plan_id", 8102}, {"no", "01"}, {"status", 1}})));
    // Reads the mark back through the other member's list, which has to carry package 8102 with
    // the same plan.
    EXPECT_EQ(package(call("memberEnrollWordList", {{"id", 1002}}), 8102)["xuean"][0]["status"], 1);
    // Each parameter set breaks one thing: a plan number that was not generated, a status of 2,
    // and an unknown package.
    for (const Json& bad : {Json{{"plan_id", 8102}, {"no", "09"}, {"status", 1}},
                            Json{{"plan_id", 8102}, {"no", "01"}, {"status", 2}},
                            Json{{"plan_id", 9999}, {"no", "01"}, {"status", 1}}})
        EXPECT_TRUE(isErrorOutcome(call("memberEnrollXueanFinish", bad))) << bad.dump();
}

// Package 8101 counts its stage test as done, so generating is accepted here although plans
// already exist. The new plan is taken from those still to come: the plan list grows by one while
// "xuean_will_count" drops by one.
TEST_F(WordRecordHandlersTest, APlanAfterADoneTestTakesOneStillToCome) {
    const Json before = package(call("memberEnrollWordList", {{"id", 1001}}), 8101);
    EXPECT_FALSE(isErrorOutcome(call("memberEnrollXueanGenerate", {{"plan_id", 8101}})));
    const Json after = package(call("memberEnrollWordList", {{"id", 1001}}), 8101);
    EXPECT_EQ(after["xuean"].size(), before["xuean"].size() + 1);
    // The new plan is appended at the end and carries the next number as two-digit text.
    EXPECT_EQ(after["xuean"].back()["no"], "04");
    EXPECT_EQ(after["xuean_will_count"], before["xuean_will_count"].get<int>() - 1);
}

TEST_F(WordRecordHandlersTest, TheStageTestTellsDoneOrGivesAServedCode) {
    const Json done = call("MemberEnrollXueanCheck", {{"plan_id", 8101}});
    EXPECT_EQ(done.value("is_done", Json()), 1);
    const Json open = call("MemberEnrollXueanCheck", {{"plan_id", 8102}});
    EXPECT_EQ(open.value("is_done", Json()), 0);
    // A status of 200 shows that the address leads to a file, not merely that the field is filled.
    EXPECT_EQ(fetch(QString::fromStdString(open["code_url"].get<std::string>())), 200);
    EXPECT_TRUE(isErrorOutcome(call("MemberEnrollXueanCheck", {{"plan_id", 1}})));
}

TEST_F(WordRecordHandlersTest, EveryDocumentOfTheListIsServed) {
    const Json enrolments = call("memberEnrollWordList", {{"id", 1001}});
    // Counts the addresses visited. Without the final check, a list with no documents would pass,
    // since the loops would have nothing to fetch.
    int urls = 0;
    for (const Json& order : enrolments)
        for (const Json& p : order.value("packages", Json::array())) {
            for (const Json& plan : p.value("xuean", Json::array())) {
                ++urls;
                EXPECT_EQ(fetch(QString::fromStdString(plan["url"].get<std::string>())), 200) << plan.dump();
            }
            const Json groups = p.value("list", Json());
            // Not each package has exercise groups; one whose "list" is missing or not an array
            // adds only its plans.
            if (!groups.is_array()) continue;
            for (const Json& group : groups)
                for (const Json& set : group.value("info", Json::array())) {
                    ++urls;
                    EXPECT_EQ(fetch(QString::fromStdString(set["url"].get<std::string>())), 200) << set.dump();
                }
        }
    EXPECT_EQ(urls, 7);
}

TEST_F(WordRecordHandlersTest, ANewTrainingIsCheckedAndShowsFirstForItsMemberOnly) {
    struct Case {
        const char* name;
        Json param;
        const char* errmsg;
    };
    // Each case departs from an accepted request in one respect, so the text shows which check
    // refused it. Type 11 is refused for grade 6 but accepted for grade 31 further down.
    // "question_ids" is an array written as text.
    const Case refusals[] = {
        {"unknown grade", {{"member_id", 1001}, {"question_ids", "[1]"}, {"ability", 850}, {"grade_id", 99}, {"amount", 1}}, "请选择年级"},
        {"senior type for a junior grade", {{"member_id", 1001}, {"question_ids", "[11]"}, {"ability", 850}, {"grade_id", 6}, {"amount", 1}}, "题型不属于所选年级"},
        {"three types", {{"member_id", 1001}, {"question_ids", "[1,2,3]"}, {"ability", 850}, {"grade_id", 6}, {"amount", 1}}, "请选择题型"},
        {"ten copies", {{"member_id", 1001}, {"question_ids", "[1]"}, {"ability", 850}, {"grade_id", 6}, {"amount", 10}}, "份数不正确"},
    };
    for (const Case& c : refusals)
        EXPECT_EQ(call("memberEnrollTrainAdd", c.param).value("errmsg", Json()), c.errmsg) << c.name;

    EXPECT_FALSE(isErrorOutcome(call("memberEnrollTrainAdd", {{"member_id", 1001}, {"question_ids", "[11,13]"},
                                                              {"ability", 300}, {"grade_id", 31}, {"amount", 2}})));
    const Json trains = call("memberEnrollTrainList", {{"member_id", 1001}});
    // Stops the test on a wrong count, since the rows are indexed below.
    ASSERT_EQ(trains.size(), 5u);
    EXPECT_EQ(trains[0]["no"], "015");
    EXPECT_EQ(trains[1]["no"], "014");
    EXPECT_EQ(trains[0]["type_name"], "语法填空,书面表达");
    EXPECT_EQ(trains[0]["stage"], "高中");
    // The other member's list still has three entries, so the new training did not leak into it.
    EXPECT_EQ(call("memberEnrollTrainList", {{"member_id", 1002}}).size(), 3u);

    // Uses the id from the list just read, so a training made in this run can be downloaded as
    // well as one from the start data.
    const Json exercise = call("memberEnrollTrainDownload", {{"train_id", trains[0]["id"]}, {"type", 1}});
    EXPECT_EQ(fetch(QString::fromStdString(exercise["url"].get<std::string>())), 200);
    const Json answer = call("memberEnrollTrainDownload", {{"train_id", 4101}, {"type", 2}});
    EXPECT_EQ(fetch(QString::fromStdString(answer["url"].get<std::string>())), 200);
    // Training 4102 has no answer sheet.
    EXPECT_TRUE(isErrorOutcome(call("memberEnrollTrainDownload", {{"train_id", 4102}, {"type", 2}})));
}

}  // namespace
