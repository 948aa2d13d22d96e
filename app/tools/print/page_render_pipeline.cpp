#include "tools/print/page_render_pipeline.h"

#include "platform/host.h"
#include "platform/pdf_render.h"
#include "tools/print/page_png.h"

#include <QFile>
#include <QImage>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The merged file comes from our own merge, which never encrypts: a file
// the renderer cannot open is one that is gone or one that is broken. The
// plug-in does not say which; the file's presence does.
QString cannotOpenText(const QString& path) {
    using render_worker::UnreadableReason;
    return pdfLoadErrorText(QFile::exists(path) ? UnreadableReason::InvalidFileFormat : UnreadableReason::FileNotFound);
}

// One page's result: filled in by its encoding job.
struct Slot {
    bool rendered = false;
    std::optional<QByteArray> png;
    QSize size;
};

}

RenderOutcome renderPdfPages(const QString& path, const RenderOptions& options) {
    PdfRender* renderer = Host::pdfRender();
    const std::unique_ptr<PdfRenderDocument> document = renderer ? renderer->open(path) : nullptr;
    if (!document) return {{}, cannotOpenText(path)};

    const int count = document->pageCount();
    std::vector<Slot> results(size_t(std::max(count, 0)));
    QSemaphore room(std::max(1, options.maxRawPages));
    QThreadPool pool;
    pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));

    for (int i = 0; i < count; ++i) {
        if (options.stop && options.stop->load()) {
            pool.waitForDone();
            return {{}, QStringLiteral("渲染已取消")};
        }
        const QSize size = pagePixelSize(document->pageSize(i), options.dpi);
        if (size.isEmpty()) continue;
        room.acquire();
        QImage image = document->render(i, size);
        if (image.isNull()) {
            // A page the renderer gives no image for is left out.
            room.release();
            continue;
        }
        Slot* slot = &results[size_t(i)];
        slot->rendered = true;
        slot->size = size;
        const int compression = options.pngCompression;
        pool.start([slot, image = std::move(image), compression, &room]() mutable {
            slot->png = encodePagePng(std::move(image), compression);
            room.release();
        });
    }
    pool.waitForDone();

    RenderOutcome outcome;
    for (int i = 0; i < count; ++i) {
        Slot& slot = results[size_t(i)];
        if (!slot.rendered) continue;
        if (!slot.png) return {{}, QStringLiteral("第%1页PNG编码失败").arg(i + 1)};
        outcome.pages.append({std::move(*slot.png), slot.size.width(), slot.size.height()});
    }
    return outcome;
}
