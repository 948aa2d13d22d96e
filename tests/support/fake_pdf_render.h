#pragma once
// The PDF page rendering plug-in that FakeHost registers: the host's own
// renderer (on Qt PDF), which a test can make refuse every file, as the
// host's does for a file it cannot read.

#include "platform/pdf_render.h"

#include <atomic>
#include <memory>

class FakePdfRender : public PdfRender {
public:
    FakePdfRender();
    ~FakePdfRender() override;

    // Set from the test's thread; read where the client opens a file, on
    // a render thread too.
    std::atomic<bool> refuse{false};

    std::unique_ptr<PdfRenderDocument> open(const QString& path) override;

private:
    std::unique_ptr<PdfRender> _renderer;
};
