#pragma once
// "print_channel" on the host's messenger: decodes each call, answers it
// through the print back end and removes itself when it goes.
//
// The pages of a call are read where they arrived, in the message: nothing
// copies them. A back end that prints off the window thread gets its job
// on the spool thread, which holds the message and the back end until the
// job is spooled; the reply then comes on the window thread, and a channel
// gone by then drops it. A window closed meanwhile does not cut the job
// short: the program waits for it before it ends (WaitForSpooledJobs).

#include "platform/binary_messenger.h"
#include "print/print_backend.h"

#include <map>
#include <memory>

class PrintChannel {
public:
    PrintChannel(BinaryMessenger* messenger, std::shared_ptr<PrintBackend> backend);
    ~PrintChannel();
    PrintChannel(const PrintChannel&) = delete;
    PrintChannel& operator=(const PrintChannel&) = delete;

    // Reply code of a message that is no method call.
    static inline const std::string kMalformedCallCode = "malformed_call";

    // Blocks until every job handed to the spool thread is spooled.
    static void WaitForSpooledJobs();

private:
    struct Pending;
    void handle(const QByteArray& message, BinaryMessenger::Reply reply);

    BinaryMessenger* _messenger;
    std::shared_ptr<PrintBackend> _backend;
    // The replies of the jobs on the spool thread, by job.
    std::shared_ptr<Pending> _pending;
};
