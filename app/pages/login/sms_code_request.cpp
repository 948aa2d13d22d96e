/*
 * Sends the code request for a checked phone number and turns every failure into a text on the
 * given error.
 */
#include "pages/login/sms_code_request.h"

#include "core/base/network/agent.h"
#include "pages/login/login_rules.h"
#include "pages/login/login_texts.h"
#include "pages/login/timed_error.h"

#include <QCoroTask>

namespace {
const QString kCodeGet = QStringLiteral("codeGet");

Json mobileParam(const QString& phone) { return LoginParams::of({{"mobile", phone}}); }
}

QCoro::Task<bool> requestSmsCode(QPointer<QObject> owner, QString phone, TimedError& error) {
    if (!LoginRules::isPhone(phone)) {
        error.show(LoginTexts::kBadPhone);
        co_return false;
    }
    const Json outcome = co_await agent().asyncCall(kCodeGet, mobileParam(phone));
    // This check must precede any use of `error`, a reference that dies with the owner.
    if (!owner) co_return false;
    if (isFailedOutcome(outcome)) {
        // kUnreadable stands in when failureText gives nothing.
        error.show(LoginOutcome::failureText(outcome, LoginTexts::kCodeFailed).value_or(LoginTexts::kUnreadable));
        co_return false;
    }
    co_return true;
}
