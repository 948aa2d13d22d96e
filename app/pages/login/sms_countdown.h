#pragma once
// The countdown after an SMS code was requested: `start` sets the count to
// 60 and only then marks it running, and each tick (1 s by default) takes
// one off; the tick that would reach 0 marks it stopped first, so a view
// that shows the count while it runs reads 60, 59, … 1 and never "0 秒".
// Held by the login controller and the password reset dialog's state, each
// with its own.

#include "core/state/observable.h"

#include <QTimer>

class SmsCountdown {
public:
    static constexpr int kSeconds = 60;
    static constexpr int kDefaultTickMs = 1000;

    // `countdown` and `isCounting` must outlive this object.
    SmsCountdown(Observable<int>& countdown, Observable<bool>& isCounting);

    // Starts from 60 again, also while running.
    void start();
    // Stops the ticks; the count and the flag stay as they are.
    void stop();

    void setTickMs(int ms);
    const QTimer& timer() const { return _timer; }

private:
    void tick();

    Observable<int>& _countdown;
    Observable<bool>& _isCounting;
    QTimer _timer;
};
