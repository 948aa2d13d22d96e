#include "host_messenger.h"

#include <QCoreApplication>
#include <QTimer>

void HostMessenger::send(const std::string& channel, const QByteArray& message, Reply reply) {
    auto it = _handlers.find(channel);
    if (it == _handlers.end() || !it->second) {
        if (reply) QTimer::singleShot(0, qApp, [reply] { reply(QByteArray()); });
        return;
    }
    Handler handler = it->second;
    QTimer::singleShot(0, qApp, [handler, message, reply] {
        handler(message, [reply](const QByteArray& answer) {
            if (reply) reply(answer);
        });
    });
}

void HostMessenger::setMessageHandler(const std::string& channel, Handler handler) {
    if (handler)
        _handlers[channel] = std::move(handler);
    else
        _handlers.erase(channel);
}
