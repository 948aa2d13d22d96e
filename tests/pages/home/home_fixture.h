#pragma once
// The home controller against the program's service double, with the fake
// host's window manager and exit handler, opened by its route.

#include "core/state/router.h"
#include "pages/home/home_controller.h"
#include "support/fake_host.h"
#include "support/page_test.h"

class HomeTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        agent();
        Router::instance().setRoutes({
            Route{QStringLiteral("/login"), nullptr, std::nullopt},
            Route{QStringLiteral("/home"), nullptr, bindController<HomeController>()},
        });
    }
    HomeController* open(Json args = Json{{"id", 7}, {"name", "欧阳娜娜"}, {"mobile", "13812345678"}, {"displayName", "欧阳娜娜"}}) {
        Router::instance().offAllNamed(QStringLiteral("/home"), std::move(args));
        waitIdle();
        return registry().find<HomeController>();
    }

    FakeHost host;
};
