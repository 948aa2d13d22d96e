// The periodic update check: at once and every 60 s while the home window
// lives. What one check does belongs to the update flow.

#include "pages/home/home_controller.h"

void HomeController::startTimer() {
    if (!updateTimer) {
        updateTimer = new QTimer(this);
        updateTimer->setInterval(kUpdateCheckMs);
        connect(updateTimer, &QTimer::timeout, this, &HomeController::checkUpdate);
    }
    checkUpdate();
    updateTimer->start();
}

void HomeController::stopTimer() {
    if (updateTimer) updateTimer->stop();
}

void HomeController::checkUpdate() {
    // Filled by the update flow: "checkNewVersion" and what follows.
}
