#pragma once
// A shown window at the design size with the client's image assets found.

#include "common/assets.h"
#include "common/widget/window_fixture.h"

class ProviderTest : public WindowTest {
protected:
    void SetUp() override {
        Assets::setRoot(QStringLiteral(MANAGER_DATA_DIR));
        WindowTest::SetUp();
    }
};
