#pragma once
// The host's side of "print_channel": "getPrinters" and "printWithCopies".

#include "platform/method_call.h"
#include "print_backend.h"

#include <variant>

inline constexpr const char* kPrintChannelName = "print_channel";

inline constexpr const char* kGetPrinters = "getPrinters";
inline constexpr const char* kPrintWithCopies = "printWithCopies";

// A "printWithCopies" call whose arguments passed every check. Its pages
// point into the call's byte lists, which must outlive it.
struct PrintRequest {
    std::string printerName;
    std::vector<PrintPage> pages;
    int32_t copies = 1;
    bool isDuplex = false;
    std::string jobName;
};

// The request of a "printWithCopies" call, or the error reply of the first
// check it fails; nothing reaches the printer here.
std::variant<PrintRequest, MethodReply> ReadPrintRequest(const EncodableValue& arguments);

// Answers every call exactly once: the reply is the return value. All
// argument checks run before anything reaches the printer.
MethodReply HandlePrintChannelCall(const MethodCall& call, PrintBackend& backend);
