#pragma once
// The one fixture of screen tests. `ServiceTest`: the shared service client
// pointed at the program's one in-process service double, waits for its
// calls, and typing as a user types (also Chinese, as an input method
// commits it). `PageTest` adds the root view shown at the design size, a
// page opened in a host of the home window's real page area, taps delivered
// through the window, and the toasts.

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
#include <QPointer>
#include <QTemporaryFile>
#include <QTest>
#include <QVBoxLayout>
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

// Typing as a user types: keys for ASCII, an input method's commit for
// anything else (Chinese arrives that way from every input method).
inline void typeText(QWidget* widget, const QString& text) {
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
inline void retype(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    typeText(edit, text);
}

// Where the home window puts its page, in design pixels of the 1920 x 1080
// window: right of the 90-wide rail, under the 60-high top bar, 10 short of
// the right and bottom edges. The home page's tests hold the window to it.
inline constexpr QRect kPageArea{90, 60, 1820, 1010};

// The double every test of a program talks to: the service client reads
// its endpoint once, when it is first made, so there is one per program.
inline ServiceDouble& testService() {
    static ServiceDouble* const shared = [] {
        auto* d = new ServiceDouble;
        if (!d->listen()) ADD_FAILURE() << "the service double cannot listen";
        qputenv("MANAGER_SERVICE_ENDPOINT", d->endpoint().toUtf8());
        return d;
    }();
    return *shared;
}

class ServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        service = &testService();
        ASSERT_EQ(agent().endpoint().toString(), service->endpoint());
    }
    void SetUp() override { service->reset(); }
    // No reply of this test may reach the next one's double.
    void TearDown() override {
        registry().clear();
        waitIdle();
    }

    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // Until the service client has no call in flight; whether it came to
    // that. A reply's handler may send the next request, so idle is what a
    // settle leaves.
    static bool waitIdle() {
        const bool idle = QTest::qWaitFor(
            [] {
                settle();
                return agent().inFlightCount() == 0;
            },
            10000);
        EXPECT_TRUE(idle) << agent().inFlightCount() << " calls still in flight";
        settle();
        return idle;
    }
    // Until `func` has answered, whatever else is in flight; whether it has.
    static bool waitIdle(const char* func) {
        const bool idle = QTest::qWaitFor([&] { return !agent().isInFlight(QString::fromUtf8(func)); }, 10000);
        EXPECT_TRUE(idle) << func;
        settle();
        return idle;
    }
    static ServiceDouble::Scripted withEntry(ServiceDouble::Json entry) {
        ServiceDouble::Scripted s;
        s.entry = std::move(entry);
        return s;
    }
    static ServiceDouble::Scripted delayed(int ms) {
        ServiceDouble::Scripted s;
        s.delayMs = ms;
        return s;
    }
    int sent(const std::string& func) const { return int(service->requestsFor(func).size()); }

    static inline ServiceDouble* service = nullptr;
};

class PageTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        Assets::setRoot(testPaths::dataDir());
        root = std::make_unique<MyApp>();
        root->resize(1920, 1080);
        ScreenUtil::instance().setWindowSize(QSize(1920, 1080));
        root->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
    }

    void TearDown() override {
        registry().clear();
        root.reset();
        ScreenUtil::instance().setWindowSize(QSize(1920, 1080));
        waitIdle();
    }

    // Builds the page as the home window does: `P(args..., parent)` filling
    // a host at the page area, under the overlay layer.
    template <class P, class... Args>
    P* openPage(Args&&... args) {
        return showPage(new P(std::forward<Args>(args)..., pageArea()));
    }
    // Shows a page built elsewhere (the home window's page table) with the
    // page area as its parent, filling it.
    template <class P>
    P* showPage(P* page) {
        pageArea()->layout()->addWidget(page);
        page->show();
        settle();
        return page;
    }
    // The host of the page area, made on first use; also the context that
    // dialogs over the page are given.
    QWidget* pageArea() {
        if (_pageArea) return _pageArea;
        _pageArea = new QWidget(root.get());
        _pageArea->setGeometry(su::wi(kPageArea.x()), su::hi(kPageArea.y()), su::wi(kPageArea.width()),
                               su::hi(kPageArea.height()));
        auto* layout = new QVBoxLayout(_pageArea);
        layout->setContentsMargins(0, 0, 0, 0);
        _pageArea->show();
        OverlayLayer::of(root.get())->raise();
        return _pageArea;
    }

    // The widget of that type on the topmost overlay entry still shown, or null.
    template <class T>
    T* shown() const {
        T* found = nullptr;
        for (OverlayEntryWidget* entry : OverlayLayer::of(root.get())->entries())
            if (auto* w = entry->findChild<T*>(); w && !entry->isRemoved()) found = w;
        return found;
    }
    // Waits for a widget of that type to show on top, then for its calls to
    // answer and its layout to settle.
    template <class T>
    T* waitShown() {
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown<T>() != nullptr; }, 5000));
        waitIdle();
        settle();
        return shown<T>();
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
    // A click at a point of the window.
    void tapAt(QPoint inWindow) { tapAt(root.get(), inWindow); }
    // The widget's box in window coordinates.
    QRect boxOf(QWidget* widget) const { return QRect(widget->mapTo(root.get(), QPoint(0, 0)), widget->size()); }
    // Whether the window shows at `at` (a point of `widget`) what the widget
    // draws there: nothing lies over it at that point.
    bool seenOnTop(QWidget* widget, QPoint at) const {
        const QColor own = widget->grab().toImage().pixelColor(at);
        const QColor shown = root->grab().toImage().pixelColor(widget->mapTo(root.get(), at));
        return own == shown;
    }
    // The same for a toast, at a point of its padding (the box's fill).
    bool toastSeenOnTop(CustomToast* toast) const {
        return seenOnTop(toast, QPoint(CustomToast::kPadding / 2, toast->height() / 2));
    }
    // The window at another size, as a user drags it; the design scale follows.
    void resizeWindow(QSize size) {
        root->resize(size);
        ScreenUtil::instance().setWindowSize(size);
        settle();
    }

    std::unique_ptr<MyApp> root;

private:
    QPointer<QWidget> _pageArea;
};
