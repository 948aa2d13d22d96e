#pragma once
// One print job on a CUPS queue, its PDF streamed into the queue as it is
// written (the job is a qpdf pipeline): no spool file of our own. The job
// asks for what every print gets, whatever the user, the instance or the
// queue keeps as defaults: its copies, collated, long-edge duplex or one
// side, A4, every page once, one to a sheet, upright, at its own size and
// in order, under its name. A job that cannot be handed over whole is
// cancelled: the queue never prints part of a document as if it were all.

#include <qpdf/Pipeline.hh>

#include <string>
#include <utility>
#include <vector>

struct _http_s;

class CupsJob : public Pipeline {
public:
    using Options = std::vector<std::pair<std::string, std::string>>;

    // IPP names are at most 255 bytes.
    static constexpr size_t kMaxNameBytes = 255;

    // The job's options for a document of `pageCount` pages.
    static Options JobOptions(int copies, bool isDuplex, int pageCount);
    // `name` cut to kMaxNameBytes, before the first UTF-8 character that
    // would not fit whole.
    static std::string JobName(const std::string& name);

    // Creates the job on `queue` ("name" or "name/instance"), with the
    // instance's own options under ours. False when the queue is unknown
    // or refuses the job.
    bool Start(const std::string& queue, const std::string& jobName, int pageCount, int copies, bool isDuplex);
    // Closes the document; true when the queue took the whole of it. When
    // a write failed or the queue refuses the document, the job is
    // cancelled instead.
    bool Finish();
    // Takes the job out of the queue without closing its document.
    void Cancel();

    // Why CUPS refused the job or its document, in its own words; empty
    // while nothing was refused.
    const std::string& refusal() const { return _refusal; }

    // Throws once the queue stopped taking the document, so that the
    // writer stops too.
    void write(unsigned char const* data, size_t length) override;
    void finish() override {}

    CupsJob() : Pipeline("cups job", nullptr) {}
    // A job neither finished nor cancelled is cancelled.
    ~CupsJob() override;
    CupsJob(const CupsJob&) = delete;
    CupsJob& operator=(const CupsJob&) = delete;

private:
    // Keeps CUPS's reason for what just failed; false.
    bool fail();
    void closeConnection();

    _http_s* _http = nullptr;  // the job's own connection, for its document
    std::string _destination;
    int _id = 0;               // while the job is created and not yet handed over
    bool _failed = false;
    std::string _refusal;
};
