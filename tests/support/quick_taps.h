#pragma once
// Taps that come quickly one after another, as a user's do: delivered to
// the window through the window system with their own clock, the event loop
// running between them as it would. Two taps closer than the double-click
// interval make a pair whose second press reaches the widget as a double
// click (QTest's own clicks are kept apart so that they never pair).

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTest>
#include <QWindow>

namespace quick_taps {

// Apart by less than any double-click interval (400 ms by default).
inline constexpr int kApartMs = 150;
inline constexpr int kHeldMs = 30;

// Counts the double clicks the application delivers while it lives.
class DoubleClicks : public QObject {
public:
    DoubleClicks() { qApp->installEventFilter(this); }
    ~DoubleClicks() override { qApp->removeEventFilter(this); }
    int count() const { return _count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Counted once, not again as it goes up to the parents.
        if (event->type() == QEvent::MouseButtonDblClick) {
            const quint64 at = static_cast<QMouseEvent*>(event)->timestamp();
            if (at != _last) ++_count;
            _last = at;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int _count = 0;
    quint64 _last = 0;
};

inline void send(QWindow* window, QPoint at, QEvent::Type type) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    qt_handleMouseEvent(window, at, window->mapToGlobal(at), held, Qt::LeftButton, type, {},
                        QTest::lastMouseTimestamp);
    QCoreApplication::processEvents();
}

// `count` taps at `at` (window coordinates), `apartMs` from one press to
// the next.
inline void taps(QWindow* window, QPoint at, int count, int apartMs = kApartMs) {
    // Nothing before pairs with the first.
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    for (int i = 0; i < count; ++i) {
        if (i > 0) QTest::lastMouseTimestamp += apartMs - kHeldMs;
        send(window, at, QEvent::MouseButtonPress);
        QTest::lastMouseTimestamp += kHeldMs;
        send(window, at, QEvent::MouseButtonRelease);
    }
    // Nor does anything after pair with the last.
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
}

// Two taps 0.15 s apart: the second press arrives as a double click.
inline void pair(QWindow* window, QPoint at) { taps(window, at, 2); }

}  // namespace quick_taps
