#pragma once
// What the login tests share: the program's service double, the two
// routes, and a wait that keeps the event loop running.

#include "core/state/router.h"
#include "pages/login/login_controller.h"
#include "routes/app_pages.h"
#include "support/fake_host.h"
#include "support/page_test.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace login_test {

// The staff account the double knows.
inline const QString kMobile = QStringLiteral("13812345678");
inline const QString kPassword = QStringLiteral("abc123");
inline const QString kCode = QStringLiteral("5931");

// Runs the event loop until `done` holds or `timeoutMs` passed.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Runs the event loop for `ms` milliseconds.
inline void spin(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A fresh "/login" route with its controller, and a clean double.
class LoginTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        registry().clear();
        Router::instance().setRoutes(AppPages::routes());
        enterLogin();
    }

    virtual void enterLogin() {
        Router::instance().offAllNamed(AppPages::kLogin);
        controller = registry().find<LoginController>();
        ASSERT_NE(controller, nullptr);
    }

    LoginController* controller = nullptr;
};

}
