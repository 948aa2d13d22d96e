#pragma once
// An inline error that goes away by itself: `show` writes a text into the
// observable it was given and empties it again after `intervalMs` (3 s by
// default), but only if the text is still the one it wrote. A newer error
// restarts the time, so it keeps its own full 3 s. Held by the login
// controller and the password reset dialog's state, each with its own.

#include "core/state/observable.h"

#include <QString>
#include <QTimer>

class TimedError {
public:
    static constexpr int kDefaultMs = 3000;

    // `text` must outlive this object.
    explicit TimedError(Observable<QString>& text);

    void show(const QString& text);
    // Cancels a pending clearing; the text stays as it is.
    void stop();

    void setInterval(int ms);
    const QTimer& timer() const { return _timer; }

private:
    Observable<QString>& _text;
    QString _shown;
    QTimer _timer;
};
