/*
 * Prepares the window in a callback that runs when it is ready, leaving the showing to a separate
 * call.
 */
#include "window_options.h"

#include "platform/window_manager.h"

namespace WindowOptions {

void prepare(WindowManager& wm, std::function<void()> onReady) {
    // wm is captured by reference, so it must still exist when the callback runs.
    wm.waitUntilReadyToShow([&wm, onReady = std::move(onReady)] {
        wm.setTitleBarStyle(WindowManager::TitleBarStyle::Hidden, false);
        if (wm.isFullScreen()) wm.setFullScreen(false);
        if (wm.isMaximized()) wm.unmaximize();
        if (wm.isMinimized()) wm.restore();
        wm.setSize(kInitialSize);
        wm.center();
        wm.setBackgroundColor(kBackground);
        onReady();
    });
}

void showPrepared(WindowManager& wm) {
    wm.show();
    wm.focus();
    wm.setResizable(true);
    wm.setTitle(kTitle);
}

}
