/*
 * Opens Qt's shared session bus connection on a pool thread, without waiting for it.
 */
#include "session_bus_ahead.h"

#include <QDBusConnection>
#include <QThreadPool>

void ConnectSessionBusAhead() {
    QThreadPool::globalInstance()->start([] { QDBusConnection::sessionBus(); });
}
