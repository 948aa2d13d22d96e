#pragma once
// The binary messenger between client and host. Both live on the UI
// thread; a reply is delivered on a later turn of the event loop, as a
// platform channel would.

#include "platform/binary_messenger.h"

#include <map>

class HostMessenger : public BinaryMessenger {
public:
    void send(const std::string& channel, const QByteArray& message, Reply reply) override;
    void setMessageHandler(const std::string& channel, Handler handler) override;

private:
    std::map<std::string, Handler> _handlers;
};
