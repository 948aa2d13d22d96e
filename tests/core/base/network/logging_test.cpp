// What the service client writes to standard output: the request and reply
// lines, and never a secret.

#include "agent_fixture.h"
#include "stdout_capture.h"

namespace {

TEST_F(AgentTest, logsEveryExchangeWithSecretsMasked) {
    ServiceDouble::Scripted login = withEntry({{"data", {{"name", "王晓明"}, {"password", "pw-Reply-3"}}}});
    login.token = "tok-Secret-5";
    service.script("loginPassWord", login);
    service.script("login", withEntry({{"data", {{"token", "tok-Nested-6"}}}}));
    ServiceDouble::Scripted broken;
    broken.raw = R"({"status":200,"token":"tok-Raw-7","data":)";
    service.script("staffList", broken);

    StdoutCapture out;
    (void)awaitCall("loginPassWord", {{"mobile", "13812345678"}, {"password", "pw-Secret-9"}});
    (void)callAndWait("login", {{"mobile", "13812345678"}, {"code", "code-Secret-8"}});
    (void)callAndWait("staffList");
    (void)awaitCall("loginPassWord", {{"password", "pw-Again-2"}});
    service.script("staffList", broken);
    EXPECT_EQ(awaitCall("staffList")["errno"], -1);
    const QString printed = out.finish();

    for (const char* secret : {"pw-Reply-3", "tok-Secret-5", "tok-Nested-6", "tok-Raw-7", "pw-Secret-9",
                               "code-Secret-8", "pw-Again-2"})
        EXPECT_FALSE(printed.contains(QLatin1String(secret))) << secret << "\n" << printed.toStdString();
    for (const char* part : {"endPoint:", "func:", "loginPassWord", "param:", "13812345678", "Response:",
                             "statusCode:", "headers:", "body:", "res", "王晓明", "Agent.asyncCall(", "******"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(part))) << part << "\n" << printed.toStdString();
    // Token sent with the last request, never logged.
    EXPECT_EQ(service.requests().back().token, std::optional<std::string>("tok-Secret-5"));
}

}  // namespace
