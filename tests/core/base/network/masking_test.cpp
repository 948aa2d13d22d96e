// Masking of secrets in values and texts, and the plain debug lines.

#include "core/base/json.h"
#include "core/base/utils/debug_line.h"
#include "core/base/utils/secret_mask.h"
#include "stdout_capture.h"

#include <gtest/gtest.h>

namespace {

TEST(MaskingTest, masksSecretMembersAtEveryDepth) {
    const Json value = Json::parse(R"({"mobile":"13812345678","password":"pw1","list":[{"code":1234},{"Token":{"a":1}}],
        "user":{"name":"王晓明","token":"t-1","tokenCount":2},"note":"{\"password\":\"pw2\"}"})");
    const Json expected = Json::parse(R"({"mobile":"13812345678","password":"******","list":[{"code":"******"},{"Token":"******"}],
        "user":{"name":"王晓明","token":"******","tokenCount":2},"note":"{\"password\":\"******\"}"})");
    EXPECT_EQ(maskSecrets(value), expected);
    // Key order survives.
    EXPECT_EQ(maskSecrets(value).dump(), expected.dump());
}

TEST(MaskingTest, masksSecretsInTexts) {
    const struct {
        const char* text;
        const char* masked;
    } cases[] = {
        {R"({"status":200,"token":"abc\"def","data":{}})", R"({"status":200,"token":"******","data":{}})"},
        {R"({"code" : 1234, "mobile":"1"})", R"({"code" : ******, "mobile":"1"})"},
        {R"({"password":null})", R"({"password":******})"},
        {R"({"raw":"{\"token\":\"t-9\"}"})", R"({"raw":"{\"token\":\"******\"}"})"},
        {"mobile=138&code=4321&x=1", "mobile=138&code=******&x=1"},
        {"token: abc, next", "token: ******, next"},
        {R"(password="p w")", R"(password="******")"},
        {"loginPassWord is a function name; tokenCount=3", "loginPassWord is a function name; tokenCount=3"},
        {"网络请求异常", "网络请求异常"},
    };
    for (const auto& c : cases) EXPECT_EQ(maskSecrets(QString::fromUtf8(c.text)), QString::fromUtf8(c.masked)) << c.text;
}

TEST(MaskingTest, debugLineWritesOnePlainMaskedLine) {
    StdoutCapture out;
    debugLine(QStringLiteral("接口数据："), Json::parse(R"({"name":"张三","password":"pw-Secret"})"));
    debugLine(QStringLiteral("请求数据："), QStringLiteral(R"({"code":"9876"})"));
    debugLine("开始请求员工列表数据", "");
    EXPECT_EQ(out.finish(), QStringLiteral("接口数据：{\"name\":\"张三\",\"password\":\"******\"}\n"
                                           "请求数据：{\"code\":\"******\"}\n"
                                           "开始请求员工列表数据\n"));
}

}  // namespace
