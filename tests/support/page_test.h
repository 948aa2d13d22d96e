#pragma once
// A root view shown at the design size with a page inside it, the shared
// service client pointed at an in-process service double, and what a test
// needs to act as a user: tap, type (also Chinese, as an input method
// commits it), read and dismiss the toasts, and catch what reaches
// standard output.

#include "common/assets.h"
#include "common/screen_util.h"
#include "common/widget/custom_toast.h"
#include "common/widget/overlay_layer.h"
#include "core/base/network/agent.h"
#include "core/state/controller_registry.h"
#include "my_app.h"
#include "service_double.h"
#include "support/test_paths.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTemporaryFile>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <unistd.h>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// Everything written to standard output between construction and `text()`.
class StdoutCapture {
public:
    StdoutCapture() {
        _file.open();
        std::fflush(stdout);
        _saved = ::dup(STDOUT_FILENO);
        ::dup2(_file.handle(), STDOUT_FILENO);
    }
    ~StdoutCapture() { restore(); }
    QString text() {
        restore();
        _file.seek(0);
        return QString::fromUtf8(_file.readAll());
    }

private:
    void restore() {
        if (_saved < 0) return;
        std::fflush(stdout);
        ::dup2(_saved, STDOUT_FILENO);
        ::close(_saved);
        _saved = -1;
    }
    QTemporaryFile _file;
    int _saved = -1;
};

class PageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!service) {
            service = new ServiceDouble;
            ASSERT_TRUE(service->listen());
            // Read once, when the shared client is first made.
            qputenv("MANAGER_SERVICE_ENDPOINT", service->endpoint().toUtf8());
            ASSERT_EQ(agent().endpoint().toString(), service->endpoint());
        }
    }

    void SetUp() override {
        Assets::setRoot(testPaths::dataDir());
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

    QList<CustomToast*> toasts() const {
        QList<CustomToast*> out;
        for (OverlayEntryWidget* entry : OverlayLayer::of(root.get())->entries())
            if (auto* toast = entry->findChild<CustomToast*>()) out.append(toast);
        return out;
    }
    // Oldest first.
    QStringList toastTexts() const {
        QStringList out;
        for (CustomToast* toast : toasts()) out.append(toast->text());
        return out;
    }
    QList<CustomToast::Kind> toastKinds() const {
        QList<CustomToast::Kind> out;
        for (CustomToast* toast : toasts()) out.append(toast->kind());
        return out;
    }
    // A toast takes every tap while it shows; this stands for waiting out
    // its two seconds.
    void dismissToasts() {
        for (OverlayEntryWidget* entry : OverlayLayer::of(root.get())->entries())
            if (entry->findChild<CustomToast*>()) entry->removeEntry();
        settle();
    }
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    static void waitIdle(const char* func) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !agent().isInFlight(QString::fromUtf8(func)); }, 10000)) << func;
        settle();
    }
    // A click at the widget's centre, delivered to the window as the user's
    // pointer would be, so that whatever lies on top takes it.
    void tapOn(QWidget* widget) {
        ASSERT_TRUE(widget);
        const QPoint at = widget->mapTo(root.get(), widget->rect().center());
        QTest::mouseClick(root->windowHandle(), Qt::LeftButton, {}, at);
        settle();
    }
    void tapAt(QWidget* widget, QPoint at) {
        QTest::mouseClick(root->windowHandle(), Qt::LeftButton, {}, widget->mapTo(root.get(), at));
        settle();
    }
    // Keys for ASCII, an input method's commit for anything else.
    static void typeText(QWidget* widget, const QString& text) {
        for (QChar c : text) {
            if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
                QTest::keyClick(widget, char(c.unicode()));
            } else {
                QInputMethodEvent commit;
                commit.setCommitString(QString(c));
                QCoreApplication::sendEvent(widget, &commit);
            }
        }
    }
    // Empties the input as a user would (select all, delete), then types.
    static void retype(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        typeText(edit, text);
    }
    static ServiceDouble::Scripted withEntry(ServiceDouble::Json entry) {
        ServiceDouble::Scripted s;
        s.entry = std::move(entry);
        return s;
    }

    static inline ServiceDouble* service = nullptr;
    std::unique_ptr<MyApp> root;
};
