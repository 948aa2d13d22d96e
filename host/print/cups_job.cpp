#include "cups_job.h"

#include <cups/cups.h>

CupsJob::Options CupsJob::JobOptions(int copies, bool isDuplex) {
    Options options{{"media", "A4"}};
    // Always asked for, one included: it overrides a queue or an instance
    // whose default is more than one copy. Below one the client never sends.
    options.emplace_back("copies", std::to_string(copies));
    if (copies > 1) options.emplace_back("Collate", "True");
    options.emplace_back("sides", isDuplex ? "two-sided-long-edge" : "one-sided");
    return options;
}

bool CupsJob::Start(const std::string& queue, const std::string& jobName, int copies, bool isDuplex) {
    const size_t slash = queue.find('/');
    const std::string name = queue.substr(0, slash);
    const std::string instance = slash == std::string::npos ? std::string() : queue.substr(slash + 1);
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), instance.empty() ? nullptr : instance.c_str());
    if (!dest) return false;
    cups_option_t* options = nullptr;
    int count = 0;
    for (int i = 0; i < dest->num_options; ++i)
        count = cupsAddOption(dest->options[i].name, dest->options[i].value, count, &options);
    for (const auto& [key, value] : JobOptions(copies, isDuplex))
        count = cupsAddOption(key.c_str(), value.c_str(), count, &options);
    _destination = dest->name;
    cupsFreeDests(1, dest);
    _id = cupsCreateJob(CUPS_HTTP_DEFAULT, _destination.c_str(), jobName.c_str(), count, options);
    cupsFreeOptions(count, options);
    if (_id == 0) return false;
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, _destination.c_str(), _id, jobName.c_str(), CUPS_FORMAT_PDF, 1) !=
        HTTP_STATUS_CONTINUE) {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, _destination.c_str(), _id, 0);
        _id = 0;
        return false;
    }
    _writing = true;
    return true;
}

void CupsJob::write(unsigned char const* data, size_t length) {
    if (!_writing || _failed || length == 0) return;
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, reinterpret_cast<const char*>(data), length) != HTTP_STATUS_CONTINUE)
        _failed = true;
}

bool CupsJob::Finish() {
    if (!_writing) return false;
    _writing = false;
    const bool taken = cupsFinishDocument(CUPS_HTTP_DEFAULT, _destination.c_str()) == IPP_STATUS_OK;
    return taken && !_failed;
}

CupsJob::~CupsJob() {
    // A job left half-written is not printed as if it were whole.
    if (_writing) {
        cupsFinishDocument(CUPS_HTTP_DEFAULT, _destination.c_str());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, _destination.c_str(), _id, 0);
    }
}
