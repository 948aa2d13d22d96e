// Login and logout: a login hands out a token that every later reply
// carries; a logout ends it.

#include "handlers/handlers.h"

using Json = ServiceDouble::Json;

namespace {
// The staff account that the fixtures know.
const std::string kMobile = "13812345678";
const std::string kPassword = "abc123";
const std::string kCode = "1234";

Json user() { return {{"id", 1001}, {"name", "王晓明"}, {"mobile", kMobile}}; }
Json error(int no, const std::string& text) { return {{"errno", no}, {"errMsg", text}}; }
}

void installSessionHandlers(ServiceDouble& d) {
    d.setHandler("loginPassWord", [](const Json& p, ServiceDouble::Session& s) -> Json {
        if (p.value("mobile", std::string()) != kMobile) return error(2, "手机号未注册");
        if (p.value("password", std::string()) != kPassword) return error(3, "密码错误");
        s.token = newToken();
        return {{"data", user()}};
    });
    d.setHandler("login", [](const Json& p, ServiceDouble::Session& s) -> Json {
        if (p.value("mobile", std::string()) != kMobile) return error(2, "手机号未注册");
        if (p.value("code", std::string()) != kCode) return error(4, "验证码错误");
        s.token = newToken();
        return {{"data", user()}};
    });
    d.setHandler("logout", [](const Json&, ServiceDouble::Session& s) -> Json {
        s.token.clear();
        return {{"data", true}};
    });
}
