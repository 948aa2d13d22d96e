#pragma once
// A print back end: lists the printers and spools page bitmaps as one job.
// Texts are UTF-8. Plain C++: the Windows back end is built without Qt.

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

// One page: the complete PNG file and the size the sender says it has.
struct PrintPage {
    std::span<const uint8_t> data;
    int32_t width = 0;
    int32_t height = 0;
};

// The most pixels a page may have: A4 at 600 dpi (4961 x 7016), twice the
// resolution the client renders at. A page beyond it is no page of a sender
// of ours, and is refused like a page that does not decode before anything
// is sized from its header.
inline constexpr int64_t kMaxPagePixels = int64_t{4961} * 7016;

inline bool WithinPageLimit(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxPagePixels && height <= kMaxPagePixels / width;
}

class PrintBackend {
public:
    virtual ~PrintBackend() = default;

    // In the order of the system's enumeration; empty when it fails.
    virtual std::vector<std::string> ListPrinterNames() = 0;
    // Whether the channel may run PrintBitmaps on a thread of its own, so
    // that the window keeps answering while a job spools. The Windows job
    // runs on the window thread.
    virtual bool PrintsOffTheWindowThread() const { return false; }
    // True when every page was spooled and the job was closed normally.
    virtual bool PrintBitmaps(const std::string& printerName, const std::vector<PrintPage>& pages, int32_t copies,
                              bool isDuplex, const std::string& jobName) = 0;
};

// The lines a print job writes, the same for every back end.
namespace print_log {
inline constexpr const char* kNoBitmaps = "No bitmap data to print";
inline constexpr const char* kOpenFailed = "Failed to open printer";
inline constexpr const char* kDecodeFailed = "Failed to decode PNG data";
inline constexpr const char* kCompleted = "Print job completed successfully";
// Followed by the print system's own reason.
inline constexpr const char* kQueueRefused = "The print queue refused the job: ";

inline void sizeMismatch(std::ostream& out, int decodedWidth, int decodedHeight, int givenWidth, int givenHeight) {
    out << "Warning: Decoded dimensions (" << decodedWidth << "x" << decodedHeight
        << ") don't match provided dimensions (" << givenWidth << "x" << givenHeight << ")" << std::endl;
}
}
