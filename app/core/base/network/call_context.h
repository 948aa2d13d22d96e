#pragma once
// What a service call is made for, when it wants to know that an answer may
// still come to it: a call holds it from the request until its callback is
// dropped (answered, failed, or the context gone).

#include <memory>

class CallContext {
public:
    // The call keeps the returned token for as long as it may answer.
    virtual std::shared_ptr<void> holdWhileCalled() = 0;

protected:
    ~CallContext() = default;
};
