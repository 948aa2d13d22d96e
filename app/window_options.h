#pragma once
// The window the user first sees: prepared before it is shown.

#include <QColor>
#include <QSize>
#include <QString>
#include <functional>

class WindowManager;

namespace WindowOptions {
inline const QString kTitle = QStringLiteral("Brellin门店管理系统");
inline constexpr QSize kInitialSize{1280, 720};
inline const QColor kBackground = QColor(0, 0, 0, 0);

// Waits until the window can be shown, hides the title bar and its buttons,
// brings the window back to a normal one (out of full screen, unmaximised,
// restored), sizes it, centres it, makes its background transparent, then
// runs `onReady`.
void prepare(WindowManager& windowManager, std::function<void()> onReady);

// Shows and focuses the prepared window, makes it resizable and sets its
// title.
void showPrepared(WindowManager& windowManager);
}
