#pragma once
// Binary messages between client and host, by channel name. Method
// channels with the standard method codec run on top of it.

#include <QByteArray>
#include <functional>
#include <string>

class BinaryMessenger {
public:
    using Reply = std::function<void(const QByteArray&)>;
    using Handler = std::function<void(const QByteArray& message, Reply reply)>;

    virtual ~BinaryMessenger() = default;
    // The reply runs once, on the UI thread; an empty reply means that no
    // handler answered.
    virtual void send(const std::string& channel, const QByteArray& message, Reply reply) = 0;
    virtual void setMessageHandler(const std::string& channel, Handler handler) = 0;
};
