/*
 * Starts the service double, points a fresh client at it through the environment, and turns the
 * client's calls into blocking helpers that run the event loop.
 */
#include "agent_fixture.h"

#include <QCoroTask>
#include <QTest>

void AgentTest::SetUp() {
    ASSERT_TRUE(service.listen());
    // Set before the client is built, because the client takes its endpoint on construction.
    qputenv("MANAGER_SERVICE_ENDPOINT", service.endpoint().toUtf8());
    client = std::make_unique<Agent>();
    ASSERT_EQ(client->endpoint().toString(), service.endpoint());
}

void AgentTest::TearDown() {
    client.reset();
    qunsetenv("MANAGER_SERVICE_ENDPOINT");
}

Json AgentTest::awaitCall(const QString& func, const Json& param) {
    return QCoro::waitFor(client->asyncCall(func, param));
}

std::vector<AgentTest::Delivery> AgentTest::callAndWait(const QString& func, const Json& param) {
    // Shared with the callback, so a reply arriving after the wait gave up still has somewhere to
    // write.
    auto got = std::make_shared<std::vector<Delivery>>();
    client->call(func, param, nullptr, [got](const QString& f, const Json& outcome) { got->push_back({f, outcome}); });
    waitUntilDone(func);
    return *got;
}

void AgentTest::waitUntilDone(const QString& func) {
    // Running out of time records a failure but does not stop the test.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !client->isInFlight(func); }, 10000)) << func.toStdString();
}

ServiceDouble::Scripted AgentTest::withEntry(Json entry) {
    ServiceDouble::Scripted s;
    s.entry = std::move(entry);
    return s;
}
