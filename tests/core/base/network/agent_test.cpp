// The service client against the service double over loopback HTTP: the
// request, the in-flight rule, the token and every row of the outcome table.

#include "agent_fixture.h"
#include "core/base/network/service_endpoint.h"
#include "stdout_capture.h"

#include <QCoroTask>
#include <QTcpServer>
#include <QTest>

namespace {

using Scripted = ServiceDouble::Scripted;

// Builds the map a failed call gives. Both parts are Json because a row may need an errno that is
// text, or a null errmsg.
Json error(const Json& no, const Json& text) { return Json{{"errno", no}, {"errmsg", text}}; }

// Pins the body byte for byte: the JSON stands in the form value with its braces, quotes and
// colons unescaped. A client that has had no reply yet sends no token.
TEST_F(AgentTest, sendsTheEnvelopeAsAForm) {
    const Json param = {{"mobile", "13812345678"}};
    EXPECT_EQ(awaitCall("codeGet", param), Json(true));
    ASSERT_EQ(service.requests().size(), 1);
    const auto& r = service.requests().front();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/quorvelmanager/f.php");
    EXPECT_EQ(r.headers.value("content-type"), "application/x-www-form-urlencoded; charset=utf-8");
    EXPECT_EQ(r.body, QByteArray(R"(param={"funcs":[{"func":"codeGet","param":{"mobile":"13812345678"}}]})"));
    EXPECT_FALSE(r.token);
}

TEST_F(AgentTest, chineseAndFormCharactersArriveIntact) {
    const Json param = {{"name", "张三&李四+王五"}, {"remark", "100% 满意, a+b=c"}, {"tags", {"体验课", "&"}}};
    EXPECT_EQ(awaitCall("codeGet", param), Json(true));
    ASSERT_EQ(service.requests().size(), 1);
    const auto& r = service.requests().front();
    EXPECT_EQ(r.param, param);
    // An ampersand would end the form value and a plus would be read as a space, so these two are
    // escaped as %26 and %2B, while the Chinese around them stays as it is.
    EXPECT_TRUE(r.body.contains("张三%26李四%2B王五")) << r.body.constData();
    EXPECT_FALSE(r.body.contains("\\u")) << "Chinese goes out as raw UTF-8";
}

// The name is taken as soon as asyncCall is made, before anything is awaited. A second call in
// that time gets its error without touching the network and without disturbing the first, so the
// service sees one request.
TEST_F(AgentTest, asyncCallRefusesANameInFlightAndSendsAgainAfterwards) {
    Scripted slow = withEntry({{"data", 1}});
    slow.delayMs = 300;
    service.script("login", slow);
    auto first = client->asyncCall("login", Json::object());
    EXPECT_TRUE(client->isInFlight("login"));
    auto second = client->asyncCall("login", Json::object());
    ASSERT_TRUE(second.isReady()) << "refused at once";
    EXPECT_EQ(QCoro::waitFor(second), error(-1, "func already called"));
    EXPECT_EQ(QCoro::waitFor(first), Json(1));
    EXPECT_FALSE(client->isInFlight("login"));
    EXPECT_EQ(service.requestsFor("login").size(), 1);

    // A different answer, 2 where the first was 1, shows that the later call was really sent.
    service.script("login", withEntry({{"data", 2}}));
    EXPECT_EQ(awaitCall("login"), Json(2));
    EXPECT_EQ(service.requestsFor("login").size(), 2);
}

// Tries the clash both ways round: first call holds the name, then asyncCall does. A refused
// asyncCall says so in its outcome, while a refused call is silent and its callback must not run.
TEST_F(AgentTest, callAndAsyncCallShareTheInFlightSet) {
    Scripted slow = withEntry({{"data", "first"}});
    slow.delayMs = 300;
    service.script("memberGet", slow);
    int refusedCallbacks = 0;
    std::vector<Json> got;
    client->call("memberGet", Json::object(), nullptr, [&](const QString&, const Json& o) { got.push_back(o); });
    EXPECT_EQ(QCoro::waitFor(client->asyncCall("memberGet", Json::object())), error(-1, "func already called"));
    client->call("memberGet", Json::object(), nullptr, [&](const QString&, const Json&) { ++refusedCallbacks; });
    waitUntilDone("memberGet");
    EXPECT_EQ(got, std::vector<Json>{Json("first")});

    slow = withEntry({{"data", "second"}});
    slow.delayMs = 300;
    service.script("memberGet", slow);
    auto pending = client->asyncCall("memberGet", Json::object());
    client->call("memberGet", Json::object(), nullptr, [&](const QString&, const Json&) { ++refusedCallbacks; });
    EXPECT_EQ(QCoro::waitFor(pending), Json("second"));
    // Leaves time for a callback that was wrongly queued to show itself before the count is read.
    QTest::qWait(50);
    EXPECT_EQ(refusedCallbacks, 0);
    // Five calls were made so far and three were refused, which leaves two requests.
    EXPECT_EQ(service.requestsFor("memberGet").size(), 2);

    EXPECT_EQ(callAndWait("memberGet").size(), 1u) << "a third call after completion is sent";
    EXPECT_EQ(service.requestsFor("memberGet").size(), 3);
}

// Three replies are scripted under one name and used up in turn, 1, 2 and 3. Since each caller
// must get the number it sent, both the order of sending and the pairing of replies are checked.
TEST_F(AgentTest, callsInTurnAllReachTheServiceInTheOrderAsked) {
    for (int i = 1; i <= 3; ++i) {
        Scripted slow = withEntry({{"data", i}});
        slow.delayMs = 150;
        service.script("printCommit", slow);
    }
    // A plain call holds the name when the others are asked for.
    auto first = client->asyncCall("printCommit", Json{{"n", 1}});
    auto second = client->asyncCallInTurn("printCommit", Json{{"n", 2}});
    auto third = client->asyncCallInTurn("printCommit", Json{{"n", 3}});
    EXPECT_FALSE(second.isReady()) << "waits for the name instead of being refused";
    // Waiting for the last one first means the earlier two must finish by themselves, without
    // anyone awaiting them.
    EXPECT_EQ(QCoro::waitFor(third), Json(3));
    EXPECT_EQ(QCoro::waitFor(second), Json(2));
    EXPECT_EQ(QCoro::waitFor(first), Json(1));
    const auto sent = service.requestsFor("printCommit");
    ASSERT_EQ(sent.size(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sent[i].param, (Json{{"n", i + 1}}));
    EXPECT_FALSE(client->isInFlight("printCommit"));
}

// The byte 0xff is not valid UTF-8, so the second call fails while its JSON is written and sends
// nothing. It must still pass the name on, or the third would wait forever. Two requests arrive:
// the holder's and the third call's.
TEST_F(AgentTest, aCallInTurnThatFailsAtOnceLetsTheNextGo) {
    Scripted slow = withEntry({{"data", "held"}});
    slow.delayMs = 150;
    service.script("codeGet", slow);
    auto holder = client->asyncCall("codeGet", Json::object());
    auto unsendable = client->asyncCallInTurn("codeGet", Json{{"name", std::string("\xff")}});
    auto next = client->asyncCallInTurn("codeGet", Json::object());
    EXPECT_EQ(QCoro::waitFor(unsendable)["errno"], -1);
    EXPECT_EQ(QCoro::waitFor(next), Json(true)) << "the fixture's own answer, sent after the failed one";
    EXPECT_EQ(QCoro::waitFor(holder), Json("held"));
    EXPECT_EQ(service.requestsFor("codeGet").size(), 2);
}

// The silence of `call` for a caller that waits its turn: the service's
// answer, its error map included, comes through; a failure on the way does
// not.
TEST_F(AgentTest, anAcceptedCallInTurnGivesTheServicesAnswersAndNothingForFailures) {
    struct Case {
        const char* what;
        Scripted reply;
        std::optional<Json> outcome;
        int transferTimeoutMs = 0;  // set: the reply comes too late, a network failure
    };
    // The reply takes 1000 ms and its row allows 100 ms, so the client gives up first.
    Scripted stalled = withEntry({{"data", 1}});
    stalled.delayMs = 1000;
    Scripted refused;
    refused.status = 500;
    refused.message = "服务器维护中";
    Scripted unreadable;
    unreadable.raw = QByteArray("<html>gateway</html>");
    // The first two rows are answers of the service and come through, the error under the key
    // errmsg although the entry spells it errMsg. The other three are failures on the way and give
    // no value.
    const Case cases[] = {
        {"result", withEntry({{"data", {{"ok", 1}}}}), Json{{"ok", 1}}},
        {"error map", withEntry({{"errno", 5}, {"errMsg", "删除失败"}}), error(5, "删除失败")},
        {"envelope status 500", refused, std::nullopt},
        {"unreadable body", unreadable, std::nullopt},
        {"timed out", stalled, std::nullopt, 100},
    };
    // Kept so that the limit of one row can be undone after it and does not reach the next.
    const int timeout = client->transferTimeout();
    for (const Case& c : cases) {
        service.script("printCommit", c.reply);
        if (c.transferTimeoutMs) client->setTransferTimeout(c.transferTimeoutMs);
        EXPECT_EQ(QCoro::waitFor(client->acceptedCallInTurn("printCommit", Json::object())), c.outcome) << c.what;
        client->setTransferTimeout(timeout);
        EXPECT_FALSE(client->isInFlight("printCommit")) << c.what;
    }
    // One request for each row, so the silent ones were sent too and not refused beforehand.
    EXPECT_EQ(service.requestsFor("printCommit").size(), std::size(cases));
}

TEST_F(AgentTest, anAcceptedCallInTurnWaitsForTheNameAndANetworkFailureIsSilent) {
    Scripted slow = withEntry({{"data", 1}});
    slow.delayMs = 150;
    service.script("codeGet", slow);
    auto first = client->asyncCall("codeGet", Json{{"n", 1}});
    auto second = client->acceptedCallInTurn("codeGet", Json{{"n", 2}});
    EXPECT_FALSE(second.isReady());
    EXPECT_EQ(QCoro::waitFor(second), std::optional<Json>(Json(true)));
    EXPECT_EQ(QCoro::waitFor(first), Json(1));
    ASSERT_EQ(service.requestsFor("codeGet").size(), 2);
    EXPECT_EQ(service.requestsFor("codeGet")[1].param, (Json{{"n", 2}}));

    // Nobody listens on this port: the connection is refused.
    QTcpServer closed;
    // Listening on a port chosen by the system and closing it again yields a number that was free
    // a moment ago.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    // The variable is needed just while the client is built; it is removed right after, and the
    // client keeps the address it took.
    qputenv("MANAGER_SERVICE_ENDPOINT", QByteArray("http://127.0.0.1:") + QByteArray::number(port) + "/quorvelmanager/f.php");
    Agent offline;
    qunsetenv("MANAGER_SERVICE_ENDPOINT");
    EXPECT_EQ(QCoro::waitFor(offline.acceptedCallInTurn("codeGet", Json::object())), std::nullopt);
    // The same broken connection seen through the other operation: here the caller gets the
    // failure as an errno of -1.
    EXPECT_EQ(QCoro::waitFor(offline.asyncCallInTurn("codeGet", Json::object()))["errno"], -1);
}

// Destroying the client has to finish both kinds of pending call, the one on the wire and the one
// queued for the name. Both are checked for readiness before the event loop runs again, so they
// must end inside the destructor.
TEST_F(AgentTest, aCallWaitingItsTurnEndsWhenTheClientGoes) {
    Scripted slow = withEntry({{"data", 1}});
    slow.delayMs = 300;
    service.script("printCommit", slow);
    auto holder = client->asyncCall("printCommit", Json::object());
    auto waiting = client->asyncCallInTurn("printCommit", Json::object());
    client.reset();
    ASSERT_TRUE(waiting.isReady()) << "not left waiting for a name nobody frees";
    EXPECT_EQ(QCoro::waitFor(waiting)["errno"], -1);
    // The request on its way ends with its client, and nothing of it is read after.
    ASSERT_TRUE(holder.isReady());
    EXPECT_EQ(QCoro::waitFor(holder)["errno"], -1);
    // Longer than the 300 ms delay, so the time of the late reply passes while the client no
    // longer exists.
    QTest::qWait(400);
}

// Follows one token through a series of replies. A script's token applies to that reply, and the
// session's token to replies that are not scripted.
TEST_F(AgentTest, tokenFollowsEveryAcceptedReplyOnly) {
    Scripted s = withEntry({{"data", true}});
    s.token = "t1";
    service.script("login", s);
    EXPECT_EQ(awaitCall("login"), Json(true));
    EXPECT_EQ(client->token(), QStringLiteral("t1"));

    // The next request carries it; a reply with another token replaces it.
    service.session().token = "t2";
    ASSERT_EQ(callAndWait("codeGet").size(), 1u);
    // The request went out with the token held at that time, t1; t2 came back with its reply and
    // is held from then on.
    EXPECT_EQ(service.requests().back().token, std::optional<std::string>("t1"));
    EXPECT_EQ(client->token(), QStringLiteral("t2"));

    // A refused envelope leaves it, also when the reply names another.
    Scripted refused;
    refused.status = 401;
    refused.message = "登录已过期";
    refused.token = "t3";
    service.script("codeGet", refused);
    EXPECT_EQ(awaitCall("codeGet"), error(401, "登录已过期"));
    EXPECT_EQ(client->token(), QStringLiteral("t2"));
    // Scripted again because the earlier call used the reply up; now the callback variant must
    // leave the token alone too.
    service.script("codeGet", refused);
    EXPECT_TRUE(callAndWait("codeGet").empty());
    EXPECT_EQ(client->token(), QStringLiteral("t2"));

    // An accepted reply without "token" clears it, even with an error entry.
    Scripted cleared = withEntry({{"errno", 3}, {"errMsg", "x"}});
    cleared.omitToken = true;
    service.script("codeGet", cleared);
    EXPECT_EQ(awaitCall("codeGet"), error(3, "x"));
    EXPECT_EQ(client->token(), std::nullopt);
    service.session().token.clear();
    EXPECT_EQ(awaitCall("codeGet"), Json(true));
    // With no token held, the field is left out of the form altogether and not sent empty.
    EXPECT_FALSE(service.requests().back().token);
    EXPECT_FALSE(service.requests().back().body.contains("token"));
}

// One row of the outcome table: what the double replies, and what each
// operation then gives (call: nothing when the callback must not run).
struct OutcomeCase {
    const char* name;
    Scripted reply;
    Json asyncOutcome;
    // No value means the callback must stay silent; a Json null is a value, and the callback has
    // to receive it.
    std::optional<Json> callOutcome;
};

// Builds the rows from three kinds of reply: a good envelope around an entry, a refusing status
// with its message, and an envelope written out in full for malformed shapes. The error texts name
// the function f, so the rows hold just for a call of f.
std::vector<OutcomeCase> outcomeCases() {
    auto status = [](int code, const char* message) {
        Scripted s;
        s.status = code;
        s.message = message;
        return s;
    };
    auto envelope = [](const char* text) {
        Scripted s;
        s.envelope = Json::parse(text);
        return s;
    };
    // The HTTP status does not decide the outcome. With a valid envelope inside, a 500 still
    // counts as a result.
    Scripted http500 = AgentTest::withEntry({{"data", {1, 2}}});
    http500.httpStatus = 500;
    // Some rows are easy to misread. An entry with errno 0 is still an error map, and its data is
    // dropped. An entry with no data is a success that gives null. A status of "200" as text is
    // not the number 200, so it is a refusal, and its errno stays text.
    return {
        {"result", AgentTest::withEntry({{"data", {{"id", 7}, {"rate", 1.5}}}}), {{"id", 7}, {"rate", 1.5}},
         Json{{"id", 7}, {"rate", 1.5}}},
        {"entry errno 3", AgentTest::withEntry({{"errno", 3}, {"errMsg", "密码错误"}}), error(3, "密码错误"),
         error(3, "密码错误")},
        {"entry errno 0 with data", AgentTest::withEntry({{"errno", 0}, {"data", {{"id", 1}}}}), error(0, nullptr),
         error(0, nullptr)},
        {"entry without data", AgentTest::withEntry(Json::object()), nullptr, Json(nullptr)},
        {"status 401", status(401, "登录已过期"), error(401, "登录已过期"), std::nullopt},
        {"status as text", envelope(R"({"status":"200","message":"m","data":{"f":{"data":1}}})"), error("200", "m"),
         std::nullopt},
        {"HTTP 500 with a valid envelope", http500, {1, 2}, Json{1, 2}},
        {"no data object", envelope(R"({"status":200,"data":[]})"),
         error(-1, "the reply has no \"data\" object"), std::nullopt},
        {"no entry", envelope(R"({"status":200,"data":{"other":{}}})"), error(-1, "the reply has no entry for f"),
         std::nullopt},
        {"entry not an object", envelope(R"({"status":200,"data":{"f":"abc"}})"),
         error(-1, "the reply's entry for f is not an object"), std::nullopt},
        {"token not text", envelope(R"({"status":200,"token":5,"data":{"f":{"data":1}}})"),
         error(-1, "the reply's \"token\" is not text"), std::nullopt},
        {"reply not an object", envelope(R"([200])"), error(-1, "the reply is not a JSON object"), std::nullopt},
    };
}

TEST_F(AgentTest, everyRowOfTheOutcomeTable) {
    for (const OutcomeCase& c : outcomeCases()) {
        SCOPED_TRACE(c.name);
        service.script("f", c.reply);
        EXPECT_EQ(awaitCall("f"), c.asyncOutcome);

        // The first call used up the scripted reply, so the row is scripted again for the second
        // way of calling.
        service.script("f", c.reply);
        StdoutCapture out;
        const auto got = callAndWait("f");
        const QString printed = out.finish();
        if (c.callOutcome) {
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0].func, "f");
            EXPECT_EQ(got[0].outcome, *c.callOutcome);
        } else {
            EXPECT_TRUE(got.empty());
        }
        // A failure is one plain line holding its text.
        const bool failure = c.asyncOutcome.is_object() && c.asyncOutcome.value("errno", Json()) == -1;
        // The line breaks on both sides make sure the text fills a line of its own and is not part
        // of a longer one.
        if (failure)
            EXPECT_TRUE(printed.contains(QLatin1Char('\n') + toQString(c.asyncOutcome["errmsg"]) + QLatin1Char('\n')))
                << printed.toStdString();
    }
}

TEST_F(AgentTest, bodyThatIsNotJson) {
    Scripted s;
    s.raw = "<html>502 Bad Gateway</html>";
    s.contentType = "text/html";
    std::string decoderText;
    // The expected text comes from the same parser fed with the same bytes, so the test does not
    // depend on the library's wording.
    try {
        (void)Json::parse(*s.raw);
    } catch (const std::exception& e) {
        decoderText = e.what();
    }
    service.script("f", s);
    EXPECT_EQ(awaitCall("f"), error(-1, decoderText));

    service.script("f", s);
    StdoutCapture out;
    EXPECT_TRUE(callAndWait("f").empty());
    EXPECT_TRUE(out.finish().contains(QString::fromStdString("\n" + decoderText + "\n")));
}

// The bytes alone do not settle the text. In the second row the letter is a single byte, which is
// not valid UTF-8 and reads correctly just because the header names its charset. In the third it
// is the usual two UTF-8 bytes, each read as one character, so two characters are expected.
TEST_F(AgentTest, replyCharsetDecidesTheText) {
    const QString name = QStringLiteral("é");
    const struct {
        QByteArray body;
        QByteArray contentType;
        Json expected;
    } cases[] = {
        {R"({"status":200,"data":{"f":{"data":"é"}}})", "application/json", Json("é")},
        {QByteArray(R"({"status":200,"data":{"f":{"data":")") + name.toLatin1() + "\"}}}",
         "application/json; charset=iso-8859-1", Json("é")},
        // Without a charset a type other than JSON is read as ISO-8859-1.
        {R"({"status":200,"data":{"f":{"data":"é"}}})", "text/plain", Json(QString::fromLatin1("é").toStdString())},
    };
    for (const auto& c : cases) {
        Scripted s;
        s.raw = c.body;
        s.contentType = c.contentType;
        service.script("f", s);
        EXPECT_EQ(awaitCall("f"), c.expected) << c.contentType.constData();
    }
}

// An exception from a callback must not leave the client: its text is printed as one line, and the
// name is released as after a normal reply.
TEST_F(AgentTest, callbackThatThrowsIsOneLine) {
    StdoutCapture out;
    int runs = 0;
    client->call("codeGet", Json::object(), nullptr, [&](const QString&, const Json&) {
        ++runs;
        throw std::runtime_error("callback broke");
    });
    waitUntilDone("codeGet");
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(out.finish().contains("\ncallback broke\n"));
    EXPECT_EQ(callAndWait("codeGet").size(), 1u) << "the name is free again";
}

// The count is of names, not of calls: three calls under two names give 2. The callbacks are empty
// here, which the client has to accept.
TEST_F(AgentTest, inFlightCountCountsTheNamesWaiting) {
    Scripted slow = withEntry({{"data", 1}});
    slow.delayMs = 200;
    service.script("memberGet", slow);
    service.script("memberList", slow);
    EXPECT_EQ(client->inFlightCount(), 0);
    client->call("memberGet", Json::object(), nullptr, {});
    auto list = client->asyncCall("memberList", Json::object());
    // A refused second call of a name in flight adds nothing.
    client->call("memberGet", Json::object(), nullptr, {});
    EXPECT_EQ(client->inFlightCount(), 2);
    // The two replies may end in either order, so each is awaited before the count must be back at
    // 0.
    QCoro::waitFor(list);
    waitUntilDone("memberGet");
    EXPECT_EQ(client->inFlightCount(), 0);
}

// The context object ties a callback to the life of its receiver. Deleting it stops the callback
// but not the request, which is still read and still moves the token. A null context means no such
// tie, so the callback runs.
TEST_F(AgentTest, callbackRunsOnlyWhileItsContextLives) {
    enum class Context { live, deletedBeforeTheReply, none };
    const struct {
        Context context;
        bool runs;
    } cases[] = {{Context::live, true}, {Context::deletedBeforeTheReply, false}, {Context::none, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.context));
        Scripted slow = withEntry({{"data", "answer"}});
        slow.delayMs = 200;
        // A different token in each round, t-0 to t-2, so one left over from the round before
        // cannot pass for this one.
        slow.token = "t-" + std::to_string(int(c.context));
        service.script("memberGet", slow);
        auto owner = std::make_unique<QObject>();
        std::vector<Json> got;
        client->call("memberGet", Json::object(), c.context == Context::none ? nullptr : owner.get(),
                     [&](const QString&, const Json& outcome) { got.push_back(outcome); });
        ASSERT_TRUE(client->isInFlight("memberGet"));
        if (c.context == Context::deletedBeforeTheReply) owner.reset();
        // The callback writes into a local of this round, so the round must not end while the
        // request is open.
        waitUntilDone("memberGet");
        QTest::qWait(20);
        EXPECT_EQ(got, c.runs ? std::vector<Json>{Json("answer")} : std::vector<Json>{});
        // The reply is read in full either way: its token is the one kept.
        EXPECT_EQ(client->token(), QString::fromStdString(*slow.token));
    }
    EXPECT_EQ(service.requestsFor("memberGet").size(), 3);
}

// The reply would take 3000 ms against a limit of 200 ms. The caller gets an ordinary error with a
// non-empty text, the name is free, and the same client can go on to make the next call.
TEST_F(AgentTest, stalledRequestTimesOutAndFreesTheName) {
    client->setTransferTimeout(200);
    Scripted stalled = withEntry({{"data", 1}});
    stalled.delayMs = 3000;
    service.script("f", stalled);
    const Json outcome = awaitCall("f");
    ASSERT_TRUE(isErrorOutcome(outcome));
    EXPECT_EQ(outcome["errno"], -1);
    EXPECT_FALSE(toQString(outcome["errmsg"]).isEmpty());
    EXPECT_FALSE(client->isInFlight("f"));
    EXPECT_EQ(awaitCall("codeGet"), Json(true));
}

// Builds a client without the fixture, so neither an endpoint override nor a changed limit plays a
// part.
TEST(AgentDefaultsTest, keepsQtsDefaultTransferTimeout) {
    Agent a;
    EXPECT_EQ(a.transferTimeout(), int(QNetworkRequest::DefaultTransferTimeoutConstant));
    EXPECT_EQ(a.token(), std::nullopt);
}

TEST_F(AgentTest, noConnectionIsAFailure) {
    quint16 closedPort;
    {
        // The inner scope destroys the server, which closes the port before the client tries it.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    qputenv("MANAGER_SERVICE_ENDPOINT", QByteArray("http://127.0.0.1:") + QByteArray::number(closedPort) + "/f.php");
    // Takes the place of the fixture's client, which was already bound to the double. The
    // fixture's teardown removes both this client and the variable.
    client = std::make_unique<Agent>();
    const Json outcome = awaitCall("codeGet");
    EXPECT_EQ(outcome["errno"], -1);
    // Looks for one word, since the rest of the message comes from the network layer and may vary.
    EXPECT_TRUE(toQString(outcome["errmsg"]).contains("refused", Qt::CaseInsensitive)) << outcome.dump();
    StdoutCapture out;
    EXPECT_TRUE(callAndWait("codeGet").empty());
    EXPECT_TRUE(out.finish().contains(toQString(outcome["errmsg"])));
}

// Both ways of calling fail before anything is sent. The name is checked directly after each, with
// no wait in between for call, so it must be released within the call itself. The double confirms
// that no request arrived.
TEST_F(AgentTest, parameterThatCannotBeEncodedFreesTheName) {
    const Json bad = {{"name", std::string("\xff")}};
    const Json outcome = awaitCall("f", bad);
    EXPECT_EQ(outcome["errno"], -1);
    EXPECT_FALSE(client->isInFlight("f"));
    StdoutCapture out;
    client->call("f", bad, nullptr, [](const QString&, const Json&) { ADD_FAILURE(); });
    EXPECT_FALSE(client->isInFlight("f"));
    EXPECT_TRUE(out.finish().contains(toQString(outcome["errmsg"])));
    EXPECT_TRUE(service.requests().isEmpty());
}

TEST(AgentEndpointTest, unsafeOverrideIsIgnoredWithAReason) {
    qputenv("MANAGER_SERVICE_ENDPOINT", "http://service.example.com/quorvelmanager/f.php");
    // The reason is printed while the client is being built, so the capture has to start first.
    StdoutCapture out;
    Agent a;
    const QString printed = out.finish();
    // No fixture cleans up after this test, and the variable would otherwise reach clients built
    // later.
    qunsetenv("MANAGER_SERVICE_ENDPOINT");
    // An override that does not point to this machine is dropped in favour of the built-in
    // address, and the printed reason names the loopback rule.
    EXPECT_EQ(a.endpoint(), builtInEndpoint());
    EXPECT_TRUE(printed.contains("MANAGER_SERVICE_ENDPOINT ignored:")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("loopback")) << printed.toStdString();
}

TEST(AgentSharedTest, oneSharedInstance) { EXPECT_EQ(&agent(), &agent()); }

// What counts is an object with the key errno, whatever its value: 0 with a null text is still an
// error. An array or a string that merely contains the word is not, nor is null.
TEST(OutcomeTest, errorOutcomeIsAMapWithErrno) {
    EXPECT_TRUE(isErrorOutcome(error(0, nullptr)));
    EXPECT_FALSE(isErrorOutcome(Json{{"errmsg", "x"}}));
    EXPECT_FALSE(isErrorOutcome(Json::array({"errno"})));
    EXPECT_FALSE(isErrorOutcome(Json("errno")));
    EXPECT_FALSE(isErrorOutcome(Json()));
}

}  // namespace

// What reads, masks and logs a reply walks it level by level: a body of
// brackets nested past the limit is a failure like any unreadable body,
// for both ways of calling, and not the end of the client.
TEST_F(AgentTest, aReplyNestedTooDeepIsAFailure) {
    Scripted s;
    // 200000 levels would exhaust the stack of code that descends by recursion, so the depth has
    // to be limited before anything walks the reply.
    s.raw = QByteArray(200000, '[') + QByteArray(200000, ']');
    s.contentType = "application/json";
    service.script("f", s);
    EXPECT_EQ(awaitCall("f"), error(-1, "reply nested deeper than 64 levels"));
    service.script("f", s);
    EXPECT_TRUE(callAndWait("f").empty());
    // Depth 64 itself still reads.
    Scripted deep;
    // The envelope, its data and the entry make three levels, and 61 brackets bring the total to
    // exactly 64.
    deep.raw = R"({"status":200,"data":{"f":{"data":)" + QByteArray(61, '[') + QByteArray(61, ']') + "}}}";
    deep.contentType = "application/json";
    service.script("f", deep);
    // The result is the 61 nested arrays alone, written as 61 opening and 61 closing brackets: 122
    // characters.
    EXPECT_EQ(awaitCall("f").dump().size(), size_t(122));
}
