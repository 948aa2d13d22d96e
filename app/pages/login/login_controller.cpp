#include "pages/login/login_controller.h"

#include "core/base/network/agent.h"
#include "core/base/utils/debug_line.h"
#include "core/state/router.h"
#include "pages/login/login_rules.h"
#include "pages/login/login_texts.h"
#include "routes/app_pages.h"

#include <QCoroTask>
#include <QPointer>

namespace {
using namespace LoginTexts;
const QString kLoginFailed = QStringLiteral("登录失败");
// Texts used inside coroutines live out here: GCC 12 cannot compile
// QStringLiteral in a coroutine body.
const QString kLogin = QStringLiteral("login");
const QString kLoginPassWord = QStringLiteral("loginPassWord");
const QString kCodeLoginLine = QStringLiteral("开始登录请求，参数：mobile=");
const QString kPasswordLoginLine = QStringLiteral("开始密码登录请求，参数：mobile=");
const QString kReplyLine = QStringLiteral("登录返回数据：");

Json codeLoginParam(const QString& phone, const QString& code) {
    return LoginParams::of({{"mobile", phone}, {"code", code}});
}
Json passwordLoginParam(const QString& phone, const QString& password) {
    return LoginParams::of({{"mobile", phone}, {"password", password}});
}

// The route arguments of "/home": the user's values as they came.
Json homeArguments(const Json& user) {
    const auto field = [&user](const char* key) { return user.value(key, Json()); };
    Json arguments = Json::object();
    arguments["id"] = field("id");
    arguments["name"] = field("name");
    arguments["mobile"] = field("mobile");
    arguments["displayName"] = field("name");
    return arguments;
}
}

LoginController::LoginController(QObject* parent) : Controller(parent) {}

LoginController::~LoginController() = default;

void LoginController::setTiming(Timing timing) { _form.setTiming(timing); }

void LoginController::onInit() { _form.watch(this); }

void LoginController::onClose() { _form.stop(); }

bool LoginController::inputsValid() const {
    return isPhoneValid() && (loginType() == kCodeMode ? isCodeValid() : isPasswordValid());
}

void LoginController::showError(const QString& text) { _form.showError(text); }

QCoro::Task<> LoginController::sendCode() { return _form.sendCode(this); }

QCoro::Task<> LoginController::login() {
    const QString phone = phoneInput().trimmed();
    const QString code = codeInput().trimmed();
    if (!LoginRules::isPhone(phone)) {
        showError(kBadPhone);
        co_return;
    }
    if (!LoginRules::isCode(code)) {
        showError(kBadCode);
        co_return;
    }
    co_await runLogin(kLogin, codeLoginParam(phone, code),
                      kCodeLoginLine + phone);
}

QCoro::Task<> LoginController::loginPassword() {
    // The page calls this only with a valid phone and password.
    const QString phone = phoneInput().trimmed();
    const QString password = passwordInput().trimmed();
    co_await runLogin(kLoginPassWord,
                      passwordLoginParam(phone, password),
                      kPasswordLoginLine + phone);
}

QCoro::Task<> LoginController::runLogin(QString func, Json param, QString requestLine) {
    isLoading = true;
    errorText = QString();
    plainLine(requestLine);
    QPointer<LoginController> self(this);
    const Json outcome = co_await agent().asyncCall(func, std::move(param));
    if (!self) co_return;
    debugLine(kReplyLine, outcome);
    if (isFailedOutcome(outcome)) {
        showError(LoginOutcome::failureText(outcome, kLoginFailed).value_or(kUnreadable));
    } else if (!outcome.is_object()) {
        // No user came back, for instance a reply whose entry had no "data".
        showError(kUnreadable);
    } else {
        // Leaving the route closes this controller; it is deleted later, from
        // the event loop, so the flag below is still ours to clear.
        Router::instance().offAllNamed(AppPages::kHome, homeArguments(outcome));
    }
    isLoading = false;
}
