#pragma once
// "print_channel" on the host's messenger: decodes each call, answers it
// through the print back end and removes itself when it goes.

#include "platform/binary_messenger.h"
#include "print/print_backend.h"

class PrintChannel {
public:
    PrintChannel(BinaryMessenger* messenger, PrintBackend* backend);
    ~PrintChannel();
    PrintChannel(const PrintChannel&) = delete;
    PrintChannel& operator=(const PrintChannel&) = delete;

    // Reply code of a message that is no method call.
    static inline const std::string kMalformedCallCode = "malformed_call";

private:
    BinaryMessenger* _messenger;
};
