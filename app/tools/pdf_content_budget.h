#pragma once
// A qpdf pipeline that counts what is decoded through it and stops the
// decoding past a limit, handing what it lets through to the next one.

// Use the std::shared_ptr interfaces of qpdf only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Pipeline.hh>
#include <cstddef>
#include <stdexcept>
#include <string>

class PdfContentBudget : public Pipeline {
public:
    explicit PdfContentBudget(size_t limit, Pipeline* next = nullptr) : Pipeline("content budget", next), _left(limit) {}
    void write(unsigned char const* data, size_t length) override {
        if (length > _left) {
            _exceeded = true;
            throw std::runtime_error("content over the limit");
        }
        _left -= length;
        if (Pipeline* next = getNext(true)) next->write(data, length);
    }
    void finish() override {
        if (Pipeline* next = getNext(true)) next->finish();
    }
    bool exceeded() const { return _exceeded; }
    size_t left() const { return _left; }

private:
    size_t _left;
    bool _exceeded = false;
};

inline std::string pdfSizeText(size_t bytes) {
    return bytes >= (size_t(1) << 20) ? std::to_string(bytes >> 20) + " MiB" : std::to_string(bytes >> 10) + " KiB";
}
