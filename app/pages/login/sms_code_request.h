#pragma once
// Asking the service for an SMS code, the same on the login page and in the
// password reset dialog: a phone number that is not one is refused before
// any call, and a failure is shown on the asker's inline error.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QCoroFwd>

class TimedError;

// True once the service sent the code. `error` belongs to `owner`; when the
// owner is gone before the reply, nothing is touched and the answer is false.
QCoro::Task<bool> requestSmsCode(QPointer<QObject> owner, QString phone, TimedError& error);
