#pragma once
// A shown top-level window at the design size, and taps delivered through
// the window system so that they hit whatever widget lies on top.

#include "common/assets.h"
#include "common/screen_util.h"
#include "support/test_paths.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

// The window and the taps, for a fixture that has another base.
class ShownWindow {
protected:
    void openWindow(QSize size) {
        // The drawings the program ships, so that what is shown and saved
        // carries its icons as the program draws them.
        Assets::setRoot(testPaths::dataDir());
        window = std::make_unique<QWidget>();
        window->resize(size);
        ScreenUtil::instance().setWindowSize(size);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void closeWindow() {
        window.reset();
        ScreenUtil::instance().setWindowSize(QSize(1920, 1080));
    }

    // A plain child at `rect` in window coordinates.
    QWidget* child(QRect rect) {
        auto* w = new QWidget(window.get());
        w->setGeometry(rect);
        w->show();
        return w;
    }

    void tapAt(QPoint windowPoint) {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, windowPoint);
        QCoreApplication::processEvents();
    }
    void tapOn(QWidget* widget) { tapAt(widget->mapTo(window.get(), widget->rect().center())); }
    QRect boxOf(QWidget* widget) { return QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size()); }
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<QWidget> window;
};

class WindowTest : public ::testing::Test, protected ShownWindow {
protected:
    void SetUp() override { openWindow(QSize(1920, 1080)); }
    void TearDown() override { closeWindow(); }
};
