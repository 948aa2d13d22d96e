#include "pages/login/sms_countdown.h"

SmsCountdown::SmsCountdown(Observable<int>& countdown, Observable<bool>& isCounting)
    : _countdown(countdown), _isCounting(isCounting) {
    _timer.setInterval(kDefaultTickMs);
    QObject::connect(&_timer, &QTimer::timeout, &_timer, [this] { tick(); });
}

void SmsCountdown::start() {
    // The count first, so that no view reads a running countdown at 0.
    _countdown = kSeconds;
    _isCounting = true;
    _timer.start();
}

void SmsCountdown::stop() { _timer.stop(); }

void SmsCountdown::setTickMs(int ms) { _timer.setInterval(ms); }

void SmsCountdown::tick() {
    const int left = _countdown() - 1;
    if (left <= 0) {
        // Ended before the count reads 0, so no view shows "0 秒".
        _isCounting = false;
        _timer.stop();
    }
    _countdown = left;
}
