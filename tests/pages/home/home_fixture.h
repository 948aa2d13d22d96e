#pragma once
// The home controller against the in-process service double, with the fake
// host's window manager and exit handler.

#include "core/base/network/agent.h"
#include "core/state/controller_registry.h"
#include "core/state/router.h"
#include "pages/home/home_controller.h"
#include "service_double.h"
#include "support/fake_host.h"

#include <QTest>
#include <gtest/gtest.h>

inline ServiceDouble& sharedDouble() {
    static ServiceDouble* d = [] {
        auto* s = new ServiceDouble;
        s->listen();
        qputenv("MANAGER_SERVICE_ENDPOINT", s->endpoint().toUtf8());
        return s;
    }();
    return *d;
}

inline ServiceDouble::Scripted entry(ServiceDouble::Json e) {
    ServiceDouble::Scripted s;
    s.entry = std::move(e);
    return s;
}

class HomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        sharedDouble().reset();
        agent();
        Router::instance().setRoutes({
            Route{QStringLiteral("/login"), nullptr, std::nullopt},
            Route{QStringLiteral("/home"), nullptr, bindController<HomeController>()},
        });
    }
    void TearDown() override {
        registry().clear();
        settle();
        waitIdle();
    }
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void waitIdle() {
        for (const char* f : {"menusList", "partnerList", "partnerSwitch", "PrintNotice", "logout", "memberSearch", "PrintList"})
            EXPECT_TRUE(QTest::qWaitFor([f] { return !agent().isInFlight(QString::fromLatin1(f)); }, 5000)) << f;
        settle();
    }
    HomeController* open(Json args = Json{{"id", 7}, {"name", "欧阳娜娜"}, {"mobile", "13812345678"}, {"displayName", "欧阳娜娜"}}) {
        Router::instance().offAllNamed(QStringLiteral("/home"), std::move(args));
        waitIdle();
        return registry().find<HomeController>();
    }
    int count(const std::string& func) { return int(sharedDouble().requestsFor(func).size()); }

    FakeHost host;
};
