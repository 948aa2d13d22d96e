/*
 * Runs page tests in a real window: a test starts with a reset service and a newly shown root, and
 * ends with the registry emptied and the root destroyed. The service double and the client pointed
 * at it live on across tests, so service->reset() is what parts one test's scripts from the next.
 * Tests tap, wait for the client to go idle, then read toasts off the root's overlay.
 */
#pragma once
// A root view with the staff page inside it, the shared service client
// pointed at an in-process service double, and helpers to read the toasts.

#include "common/screen_util.h"
#include "common/widget/custom_toast.h"
#include "common/widget/overlay_layer.h"
#include "core/base/network/agent.h"
#include "core/state/controller_registry.h"
#include "my_app.h"
#include "service_double.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

class PageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!service) {
            service = new ServiceDouble;
            ASSERT_TRUE(service->listen());
            // Read once, when the shared client is first made.
            qputenv("MANAGER_SERVICE_ENDPOINT", service->endpoint().toUtf8());
            // Asking for the endpoint also makes the client, so it must come after the variable is
            // set.
            ASSERT_EQ(agent().endpoint().toString(), service->endpoint());
        }
    }

    void SetUp() override {
        service->reset();
        root = std::make_unique<MyApp>();
        root->resize(1920, 1080);
        ScreenUtil::instance().setWindowSize(QSize(1920, 1080));
        root->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
    }

    void TearDown() override {
        registry().clear();
        root.reset();
        settle();
    }

    QStringList toastTexts() const {
        QStringList out;
        for (OverlayEntryWidget* entry : OverlayLayer::of(root.get())->entries())
            if (auto* toast = entry->findChild<CustomToast*>()) out.append(toast->text());
        return out;
    }
    QList<CustomToast::Kind> toastKinds() const {
        QList<CustomToast::Kind> out;
        for (OverlayEntryWidget* entry : OverlayLayer::of(root.get())->entries())
            if (auto* toast = entry->findChild<CustomToast*>()) out.append(toast->kind());
        return out;
    }
    // processEvents() alone may leave deleteLater() objects alive, so their deletion is sent
    // explicitly; the last pass handles what the destructors post.
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // Returns at once when nothing is in flight, so the awaited call must already have started.
    static void waitIdle(const char* func) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !agent().isInFlight(QString::fromUtf8(func)); }, 10000)) << func;
        settle();
    }
    // The click goes to the window, so whatever lies on top at that point receives it.
    void tapOn(QWidget* widget) {
        const QPoint at = widget->mapTo(root.get(), widget->rect().center());
        QTest::mouseClick(root->windowHandle(), Qt::LeftButton, {}, at);
        settle();
    }
    static ServiceDouble::Scripted withEntry(ServiceDouble::Json entry) {
        ServiceDouble::Scripted s;
        s.entry = std::move(entry);
        return s;
    }

    static inline ServiceDouble* service = nullptr;
    std::unique_ptr<MyApp> root;
};
