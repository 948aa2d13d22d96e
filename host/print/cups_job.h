#pragma once
// One print job on a CUPS queue, its PDF streamed into the queue as it is
// written (the job is a qpdf pipeline): no spool file of our own. The job
// asks for what every print gets: its copies, collated, long-edge duplex
// or one side, A4 whatever the queue's default paper, under its name.

#include <qpdf/Pipeline.hh>

#include <string>
#include <utility>
#include <vector>

class CupsJob : public Pipeline {
public:
    using Options = std::vector<std::pair<std::string, std::string>>;

    // The job's options, as a print dialog of the system would set them.
    static Options JobOptions(int copies, bool isDuplex);

    // Creates the job on `queue` ("name" or "name/instance"), with the
    // instance's own default options under ours. False when the queue is
    // unknown or refuses the job.
    bool Start(const std::string& queue, const std::string& jobName, int copies, bool isDuplex);
    // Closes the document; true when the queue took the whole of it.
    bool Finish();

    void write(unsigned char const* data, size_t length) override;
    void finish() override {}

    CupsJob() : Pipeline("cups job", nullptr) {}
    ~CupsJob() override;

private:
    std::string _destination;
    int _id = 0;
    bool _writing = false;
    bool _failed = false;
};
