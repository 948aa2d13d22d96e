/*
 * Shows a text and clears it through one single-shot timer, which each show() restarts.
 */
#include "pages/login/timed_error.h"

TimedError::TimedError(Observable<QString>& text) : _text(text) {
    _timer.setSingleShot(true);
    _timer.setInterval(kDefaultMs);
    QObject::connect(&_timer, &QTimer::timeout, &_timer, [this] {
        // If other code has changed the text since, it stays.
        if (_text() == _shown) _text = QString();
    });
}

void TimedError::show(const QString& text) {
    _text = text;
    _shown = text;
    _timer.start();
}

void TimedError::stop() { _timer.stop(); }

void TimedError::setInterval(int ms) { _timer.setInterval(ms); }
