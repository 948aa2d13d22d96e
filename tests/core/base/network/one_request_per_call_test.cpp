// A call reaches the service once, whatever the connection does: when the
// service closes the connection a call went out on without answering (a
// restart, a proxy dropping an idle connection just as the call goes out),
// that call fails as any network failure does, and nothing is sent again
// until the caller asks. A save the service already took would otherwise be
// taken twice: an enrolment and its payment recorded twice for one tap.

#include "agent_fixture.h"

#include <QCoroTask>
#include <QTest>

namespace {

using Scripted = ServiceDouble::Scripted;

Scripted hungUp() {
    Scripted s;
    s.closeWithoutReply = true;
    return s;
}

enum class Connection { keptAliveFromEarlierCalls, fresh };

class OneRequestPerCallTest : public AgentTest {
protected:
    // Long enough for a resend: the stack's own came within milliseconds.
    static constexpr int kResendWindowMs = 300;

    // One call whose connection the service closes unanswered, then the
    // caller's retry.
    void closedUnanswered(const char* name, const Json& param, Connection connection, bool viaCall) {
        const QString func = QString::fromLatin1(name);
        service.reset();
        client = std::make_unique<Agent>();
        if (connection == Connection::keptAliveFromEarlierCalls) {
            for (int i = 0; i < 2; ++i) ASSERT_EQ(awaitCall("codeGet"), Json(true));
        }
        service.script(name, hungUp());
        if (viaCall) {
            EXPECT_TRUE(callAndWait(func, param).empty());
        } else {
            const Json outcome = awaitCall(func, param);
            ASSERT_TRUE(isErrorOutcome(outcome)) << "taken as answered";
            EXPECT_EQ(outcome["errno"], -1);
            EXPECT_FALSE(toQString(outcome["errmsg"]).isEmpty());
        }
        EXPECT_FALSE(client->isInFlight(func));
        QTest::qWait(kResendWindowMs);
        EXPECT_EQ(service.requestsFor(name).size(), 1);

        // A retry is the caller's: it is sent, once, and answered.
        EXPECT_FALSE(isErrorOutcome(awaitCall(func, param)));
        QTest::qWait(kResendWindowMs / 3);
        EXPECT_EQ(service.requestsFor(name).size(), 2);
    }
};

TEST_F(OneRequestPerCallTest, aConnectionClosedBeforeTheReplyFailsTheCallAndNothingIsResent) {
    const Json enrolment = {{"id", 1001},
                            {"trial", 0},
                            {"lessons", R"([{"subject_id":1}])"},
                            {"money", 6200.5},
                            {"channel", "微信"},
                            {"begin_date", "2025-03-01"},
                            {"end_date", "2025-08-31"},
                            {"app", ""}};
    const Json page = {{"page", 1}};
    const struct {
        const char* func;
        const Json& param;
        Connection connection;
    } cases[] = {
        {"memberEnroll", enrolment, Connection::keptAliveFromEarlierCalls},
        {"memberEnroll", enrolment, Connection::fresh},
        {"memberList", page, Connection::keptAliveFromEarlierCalls},
        {"memberList", page, Connection::fresh},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.func) + (c.connection == Connection::fresh ? ", fresh" : ", kept alive"));
        // Both ways of calling: the outcome of asyncCall, the silence of call.
        for (const bool viaCall : {false, true}) {
            SCOPED_TRACE(viaCall ? "call" : "asyncCall");
            closedUnanswered(c.func, c.param, c.connection, viaCall);
        }
    }
}

}  // namespace
