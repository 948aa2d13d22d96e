#pragma once
// The binary messenger between client and host. Both live on the UI
// thread; a message reaches its handler, and a reply its sender, on a later
// turn of the event loop, as a platform channel would. The handler is the
// one set when the message arrives: a channel that went meanwhile answers
// as one that is not there, and a messenger that went answers nothing.

#include "platform/binary_messenger.h"

#include <map>
#include <memory>

class HostMessenger : public BinaryMessenger {
public:
    void send(const std::string& channel, const QByteArray& message, Reply reply) override;
    void setMessageHandler(const std::string& channel, Handler handler) override;

private:
    using Handlers = std::map<std::string, Handler>;
    std::shared_ptr<Handlers> _handlers = std::make_shared<Handlers>();
};
