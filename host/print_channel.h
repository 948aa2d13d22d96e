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
//
// The back end may come from a source that makes it at the first call that
// needs one (the print module, loaded then): a source that cannot make it
// answers that call, and each later one until it can, with an error reply.

#include "platform/binary_messenger.h"
#include "print/print_backend.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class PrintChannel {
public:
    // The back end, or null with the reason in `why`.
    using BackendSource = std::function<std::shared_ptr<PrintBackend>(std::string& why)>;

    PrintChannel(BinaryMessenger* messenger, std::shared_ptr<PrintBackend> backend);
    PrintChannel(BinaryMessenger* messenger, BackendSource source);
    ~PrintChannel();
    PrintChannel(const PrintChannel&) = delete;
    PrintChannel& operator=(const PrintChannel&) = delete;

    // Reply code of a message that is no method call.
    static inline const std::string kMalformedCallCode = "malformed_call";
    // The most values a call may hold, every item of its lists and maps
    // counted: a page is seven (its map, three keys and their values), so
    // this holds a book of over 9000 pages; a call with more is refused as
    // malformed before it is decoded.
    static constexpr uint64_t kMaxItems = uint64_t{1} << 16;
    // Reply code of a call that needs the back end when there is none.
    static inline const std::string kUnavailableCode = "print_unavailable";

    // Blocks until every job handed to the spool thread is spooled.
    static void WaitForSpooledJobs();

private:
    struct Pending;
    void handle(const QByteArray& message, BinaryMessenger::Reply reply);
    // Made by the source at the first call; null once the reply is sent.
    PrintBackend* backend(BinaryMessenger::Reply& reply);

    BinaryMessenger* _messenger;
    BackendSource _source;
    std::shared_ptr<PrintBackend> _backend;
    // The replies of the jobs on the spool thread, by job.
    std::shared_ptr<Pending> _pending;
};
