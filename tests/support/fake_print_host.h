#pragma once
// The host's end of "print_channel" for tests of every screen that prints.

#include "platform/method_call.h"
#include "support/fake_host.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// The host's side of the channel: scripted replies, every call recorded.
struct FakePrintHost {
    QStringList printers;
    std::optional<MethodReply> printersReply;        // instead of the list
    std::function<MethodReply(int call)> printReply;  // default: success true
    // A host still spooling: the print's answer comes this much later.
    int printReplyDelayMs = 0;
    std::vector<MethodCall> calls;

    void install(FakeMessenger& messenger);
    std::vector<const MethodCall*> callsOf(const std::string& method) const;
};
