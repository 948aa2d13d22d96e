#pragma once
// What a caller hands a request that ends either in a success or in the
// service's message. One struct with a fixed field order, filled by
// designated initialisers, so no call site can swap the two.

#include <QObject>
#include <QString>
#include <functional>

template <class... Result>
struct ReplyHandlers {
    std::function<void(Result...)> onSuccess;
    std::function<void(const QString& message)> onError;
    // What the call is made for (its opening): once that is deleted the
    // answer reaches neither handler. None: the answer always comes.
    const QObject* context = nullptr;

    void succeed(Result... result) const {
        if (onSuccess) onSuccess(result...);
    }
    void fail(const QString& message) const {
        if (onError) onError(message);
    }
};
