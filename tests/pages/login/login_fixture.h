#pragma once
// What the login tests share: one service double for the whole program (the
// service client reads its endpoint once), the two routes, and a wait that
// keeps the event loop running.

#include "core/base/network/agent.h"
#include "core/state/controller_registry.h"
#include "core/state/router.h"
#include "pages/login/login_controller.h"
#include "routes/app_pages.h"
#include "service_double.h"
#include "support/fake_host.h"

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

inline ServiceDouble& service() {
    static ServiceDouble* double_ = [] {
        auto* d = new ServiceDouble;
        if (!d->listen(0)) ADD_FAILURE() << "the service double cannot listen";
        qputenv("MANAGER_SERVICE_ENDPOINT", d->endpoint().toUtf8());
        return d;
    }();
    return *double_;
}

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

inline ServiceDouble::Scripted delayed(int ms) {
    ServiceDouble::Scripted s;
    s.delayMs = ms;
    return s;
}

inline ServiceDouble::Scripted withEntry(ServiceDouble::Json entry) {
    ServiceDouble::Scripted s;
    s.entry = std::move(entry);
    return s;
}

// A fresh "/login" route with its controller, and a clean double.
class LoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        service().reset();
        registry().clear();
        Router::instance().setRoutes(AppPages::routes());
        enterLogin();
    }
    void TearDown() override {
        registry().clear();
        // A test that reached "/home" leaves the home window's first loads in
        // flight; they must not reach the next test's double.
        waitUntil([] {
            for (const char* func : {"menusList", "partnerList", "PrintNotice", "PrintList", "logout", "staffList", "storeDetails", "checkNewVersion"})
                if (agent().isInFlight(QString::fromLatin1(func))) return false;
            return true;
        });
        // Let deferred deletions run before the next test.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    virtual void enterLogin() {
        Router::instance().offAllNamed(AppPages::kLogin);
        controller = registry().find<LoginController>();
        ASSERT_NE(controller, nullptr);
    }

    LoginController* controller = nullptr;
};

}
