#pragma once
// The host's side of "print_channel": "getPrinters" and "printWithCopies".

#include "platform/method_call.h"
#include "print_backend.h"

inline constexpr const char* kPrintChannelName = "print_channel";

// Answers every call exactly once: the reply is the return value. All
// argument checks run before anything reaches the printer.
MethodReply HandlePrintChannelCall(const MethodCall& call, PrintBackend& backend);
