#pragma once
// A shown window at the design size with the client's image assets found.

#include "common/assets.h"
#include "common/widget/window_fixture.h"
#include "support/test_paths.h"

// Types text key by key; QTest's own typing knows only ASCII keys, so
// other characters arrive as key events that carry just their text.
inline void typeInto(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) QTest::keyClicks(widget, QString(c));
        else QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

class ProviderTest : public WindowTest {
protected:
    void SetUp() override {
        Assets::setRoot(testPaths::dataDir());
        WindowTest::SetUp();
    }
};
