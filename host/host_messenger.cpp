/*
 * Sends by queueing a zero-delay timer on the application object and looks the handler up only
 * when that timer fires, in a map that both methods share.
 */
#include "host_messenger.h"

#include <QCoreApplication>
#include <QTimer>

void HostMessenger::send(const std::string& channel, const QByteArray& message, Reply reply) {
    // Only a weak reference is captured, so a queued message does not keep the handler map alive
    // past its messenger.
    std::weak_ptr<Handlers> handlers = _handlers;
    QTimer::singleShot(0, qApp, [handlers, channel, message, reply] {
        const std::shared_ptr<Handlers> alive = handlers.lock();
        if (!alive) return;
        const auto it = alive->find(channel);
        if (it == alive->end() || !it->second) {
            if (reply) reply(QByteArray());
            return;
        }
        // A copy: the handler may replace itself while it runs.
        const Handler handler = it->second;
        handler(message, [reply](const QByteArray& answer) {
            if (reply) reply(answer);
        });
    });
}

void HostMessenger::setMessageHandler(const std::string& channel, Handler handler) {
    if (handler)
        (*_handlers)[channel] = std::move(handler);
    else
        _handlers->erase(channel);
}
