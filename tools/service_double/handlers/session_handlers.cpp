// Login, password reset and logout: a login hands out a token that every
// later reply carries; a reset changes the password for the rest of the
// run; a logout ends the session.

#include "handlers/handlers.h"
#include "handlers/request_values.h"

using Json = ServiceDouble::Json;

namespace {
using request_values::error;
using request_values::text;

// The staff account the double knows; the user map of its login replies is
// the fixture of "login" and "loginPassWord".
const std::string kMobile = "13812345678";
const std::string kPassword = "abc123";
// The SMS code the double "sends" to the known number.
const std::string kCode = "5931";

std::string password(const ServiceDouble::Session& s) { return s.state.value("password", kPassword); }

Json fixtureOr(const ServiceDouble& d, const std::string& func, Json fallback) {
    return d.fixture(func).value_or(std::move(fallback));
}
}

void installSessionHandlers(ServiceDouble& d) {
    // Every request gets a code, as an SMS gateway would send one to any
    // number: whether the number belongs to staff is the login's question.
    // Tests that need a refusal script it.
    d.setHandler("codeGet", [&d](const Json&, ServiceDouble::Session&) -> Json {
        return fixtureOr(d, "codeGet", {{"data", true}});
    });
    d.setHandler("loginPassWord", [&d](const Json& p, ServiceDouble::Session& s) -> Json {
        if (text(p, "mobile") != kMobile) return error(2, "手机号未注册");
        if (text(p, "password") != password(s)) return error(3, "密码错误");
        s.token = newToken();
        return fixtureOr(d, "loginPassWord", error(500, "fixture loginPassWord missing"));
    });
    d.setHandler("login", [&d](const Json& p, ServiceDouble::Session& s) -> Json {
        if (text(p, "mobile") != kMobile) return error(2, "手机号未注册");
        if (text(p, "code") != kCode) return error(4, "验证码错误");
        s.token = newToken();
        return fixtureOr(d, "login", error(500, "fixture login missing"));
    });
    d.setHandler("loginPassWordRetrieve", [&d](const Json& p, ServiceDouble::Session& s) -> Json {
        if (text(p, "mobile") != kMobile) return error(2, "手机号未注册");
        if (text(p, "code") != kCode) return error(4, "验证码错误");
        s.state["password"] = text(p, "password");
        return fixtureOr(d, "loginPassWordRetrieve", {{"data", true}});
    });
    d.setHandler("logout", [](const Json&, ServiceDouble::Session& s) -> Json {
        s.token.clear();
        return {{"data", true}};
    });
}
