#include "cups_job.h"

#include "tools/plain_number.h"

#include <cups/cups.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <strings.h>

namespace {
http_t* connect() {
    return httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
}

// Every "successful-ok" status: a queue that substituted an attribute has
// still taken the document.
bool succeeded(ipp_status_t status) { return status < IPP_STATUS_REDIRECTION_OTHER_SITE; }

// The driver's own names (PPD options) of what the job sets under IPP's:
// libcups marks the driver's option from either name, and the one it
// meets last wins, so a saved PageSize=A5 would print the A4 pages on A5
// and a saved Duplex=DuplexTumble would turn one side into two. They are
// left out of the destination's options, and media and sides mark the
// driver's page size and duplex. A driver's duplex goes by any of the
// names CUPS knows for it.
constexpr const char* kDriverLayoutOptions[] = {
    "PageSize", "PageRegion", "Duplex", "EFDuplex", "EFDuplexing", "KD03Duplex", "JCLDuplex",
};

bool decidesLayout(const char* option) {
    // Option names are case-blind to CUPS.
    return std::any_of(std::begin(kDriverLayoutOptions), std::end(kDriverLayoutOptions),
                       [&](const char* name) { return strcasecmp(name, option) == 0; });
}
}

CupsJob::Options CupsJob::JobOptions(int copies, bool isDuplex, int pageCount) {
    Options options{{"media", "A4"}};
    // Always asked for, one included: it overrides a queue or an instance
    // whose default is more than one copy. Below one the client never sends.
    options.emplace_back("copies", plain_number::integer(copies));
    if (copies > 1) options.emplace_back("Collate", "True");
    options.emplace_back("sides", isDuplex ? "two-sided-long-edge" : "one-sided");
    // The pages are laid out on A4 already: each one prints as it is, and
    // all of them, whatever defaults would cut, double up, turn, scale or
    // reorder them.
    options.emplace_back("page-ranges", "1-" + plain_number::integer(std::max(pageCount, 1)));
    options.emplace_back("page-set", "all");
    options.emplace_back("number-up", "1");
    options.emplace_back("page-border", "none");
    options.emplace_back("booklet", "off");
    options.emplace_back("orientation-requested", "3");
    options.emplace_back("print-scaling", "none");
    options.emplace_back("mirror", "false");
    options.emplace_back("output-order", "normal");
    // Older names of the orientation and the order, which the PDF filter
    // reads before the standard ones.
    options.emplace_back("landscape", "false");
    options.emplace_back("OutputOrder", "Normal");
    return options;
}

std::string CupsJob::JobName(const std::string& name) {
    if (name.size() <= kMaxNameBytes) return name;
    size_t end = kMaxNameBytes;
    // A byte 10xxxxxx goes on with the character before it.
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end);
}

bool CupsJob::Start(const std::string& queue, const std::string& jobName, int pageCount, int copies, bool isDuplex) {
    const size_t slash = queue.find('/');
    const std::string name = queue.substr(0, slash);
    const std::string instance = slash == std::string::npos ? std::string() : queue.substr(slash + 1);
    _http = connect();
    if (!_http) return fail();
    cups_dest_t* dest = cupsGetNamedDest(_http, name.c_str(), instance.empty() ? nullptr : instance.c_str());
    if (!dest) {
        fail();
        closeConnection();
        return false;
    }
    cups_option_t* options = nullptr;
    int count = 0;
    for (int i = 0; i < dest->num_options; ++i)
        if (!decidesLayout(dest->options[i].name))
            count = cupsAddOption(dest->options[i].name, dest->options[i].value, count, &options);
    for (const auto& [key, value] : JobOptions(copies, isDuplex, pageCount))
        count = cupsAddOption(key.c_str(), value.c_str(), count, &options);
    _destination = dest->name;
    cupsFreeDests(1, dest);
    const std::string title = JobName(jobName);
    const int id = cupsCreateJob(_http, _destination.c_str(), title.c_str(), count, options);
    cupsFreeOptions(count, options);
    if (id == 0) {
        fail();
        closeConnection();
        return false;
    }
    _id = id;
    if (cupsStartDocument(_http, _destination.c_str(), _id, title.c_str(), CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE) {
        fail();
        Cancel();
        return false;
    }
    return true;
}

void CupsJob::write(unsigned char const* data, size_t length) {
    if (_id == 0 || _failed) throw std::runtime_error("the print job takes no more data");
    if (length == 0) return;
    if (cupsWriteRequestData(_http, reinterpret_cast<const char*>(data), length) != HTTP_STATUS_CONTINUE) {
        readAnswer();
        fail();
        _failed = true;
        throw std::runtime_error("the print queue refused the document");
    }
}

bool CupsJob::Finish() {
    if (_id == 0) return false;
    if (_failed) {
        Cancel();
        return false;
    }
    if (!succeeded(cupsFinishDocument(_http, _destination.c_str()))) {
        // Created, but without its document: it would wait in the queue.
        fail();
        Cancel();
        return false;
    }
    _id = 0;
    closeConnection();
    return true;
}

void CupsJob::Cancel() {
    if (_id == 0) return;
    // Cut off the document's request where it stands: without its last
    // chunk the queue never takes what was sent as a whole document.
    closeConnection();
    cupsCancelJob2(CUPS_HTTP_DEFAULT, _destination.c_str(), _id, 0);
    _id = 0;
}

bool CupsJob::fail() {
    // The first refusal is the reason; what follows (the cancel) is its echo.
    if (_refusal.empty()) {
        const char* why = cupsLastErrorString();
        _refusal = why && *why ? why : ippErrorString(cupsLastError());
    }
    return false;
}

void CupsJob::readAnswer() {
    // A scheduler that stops taking a document answers and closes. Whether
    // our next write meets the answer or the closed socket first is a race:
    // in the second case libcups knows only the broken pipe, while the
    // scheduler's reason waits unread in the socket.
    if (!_http || !_refusal.empty() || !httpWait(_http, kAnswerWaitMs)) return;
    http_status_t status;
    do status = httpUpdate(_http);
    while (status == HTTP_STATUS_CONTINUE);
    if (status >= HTTP_STATUS_BAD_REQUEST) _refusal = httpStatus(status);
}

void CupsJob::closeConnection() {
    if (_http) httpClose(_http);
    _http = nullptr;
}

CupsJob::~CupsJob() {
    Cancel();
    closeConnection();
}
