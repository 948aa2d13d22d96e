// The periodic update check: at once and every 60 s while the home window
// lives. What one check does belongs to the update flow (home_update).

#include "pages/home/home_controller.h"

void HomeController::startTimer() { update.startTimer(); }

void HomeController::stopTimer() { update.stopTimer(); }

void HomeController::checkUpdate() { update.checkUpdate(); }
