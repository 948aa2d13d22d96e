#include "tools/print/page_render_pipeline.h"

#include "tools/print/page_png.h"

#include <QImage>
#include <QPdfDocument>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

// One page's result: filled in by its encoding job.
struct Slot {
    bool rendered = false;
    std::optional<QByteArray> png;
    QSize size;
};

}

RenderOutcome renderPdfPages(const QString& path, const RenderOptions& options) {
    QPdfDocument document;
    const QPdfDocument::Error error = document.load(path);
    if (error != QPdfDocument::Error::None) return {{}, pdfLoadErrorText(error)};

    const int count = document.pageCount();
    std::vector<Slot> results(size_t(std::max(count, 0)));
    QSemaphore room(std::max(1, options.maxRawPages));
    QThreadPool pool;
    pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));

    for (int i = 0; i < count; ++i) {
        if (options.stop && options.stop->load()) {
            pool.waitForDone();
            return {{}, QStringLiteral("渲染已取消")};
        }
        const QSize size = pagePixelSize(document.pagePointSize(i), options.dpi);
        if (size.isEmpty()) continue;
        room.acquire();
        QImage image = document.render(i, size);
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
