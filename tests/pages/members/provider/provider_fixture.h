#pragma once
// A shown window at the design size with the client's image assets found.

#include "common/assets.h"
#include "common/widget/window_fixture.h"
#include "support/page_test.h"
#include "support/test_paths.h"

class ProviderTest : public WindowTest {
protected:
    void SetUp() override {
        Assets::setRoot(testPaths::dataDir());
        WindowTest::SetUp();
    }
};
