/*
 * Turns a PDF's pages into PNG bytes: the calling thread paints them one after another while a
 * pool made for the call encodes them in parallel. Results are kept by page index, so the pages
 * come out in document order whichever encoding ends first. A failure comes back as an error text
 * with no pages. The async form runs the same blocking call on a thread of its own.
 */
#include "common/widget/custom_print_popup/page_render_pipeline.h"

#include <QBuffer>
#include <QCoroTask>
#include <algorithm>
#include <QCoroThread>
#include <QImage>
#include <QImageWriter>
#include <QPdfDocument>
#include <QRunnable>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace {

QString loadErrorText(QPdfDocument::Error error) {
    switch (error) {
    case QPdfDocument::Error::FileNotFound: return QStringLiteral("文件不存在");
    case QPdfDocument::Error::InvalidFileFormat: return QStringLiteral("文件格式无效");
    case QPdfDocument::Error::IncorrectPassword: return QStringLiteral("文档需要密码");
    case QPdfDocument::Error::UnsupportedSecurityScheme: return QStringLiteral("不支持的加密方式");
    case QPdfDocument::Error::DataNotYetAvailable: return QStringLiteral("数据尚未就绪");
    default: return QStringLiteral("无法打开文档");
    }
}

// Level 6, for example, gives (6 x 91 + 8) / 9 = 61, so quality 39.
std::optional<QByteArray> encodePng(const QImage& image, int compression) {
    // The renderer paints on white, so the alpha channel carries nothing
    // and only makes the files bigger.
    const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Qt's PNG writer ignores the compression option; it takes the zlib
    // level from the quality, 100 - level x 91 / 9 rounded up giving `level`.
    writer.setQuality(100 - (std::clamp(compression, 0, 9) * 91 + 8) / 9);
    if (!writer.write(opaque)) return std::nullopt;
    return bytes;
}

// One page's result: filled in by its encoding job.
struct Slot {
    // Tells a page left out on purpose from one whose encoding failed: both have no `png`.
    bool rendered = false;
    std::optional<QByteArray> png;
    QSize size;
};

}

// Rounds down: 595 x 842 points at 300 dpi give 2479 x 3508 pixels.
QSize pagePixelSize(QSizeF points, double dpi) {
    return QSize(int(std::floor(points.width() / 72.0 * dpi)), int(std::floor(points.height() / 72.0 * dpi)));
}

RenderOutcome renderPdfPages(const QString& path, const RenderOptions& options) {
    QPdfDocument document;
    const QPdfDocument::Error error = document.load(path);
    if (error != QPdfDocument::Error::None) return {{}, loadErrorText(error)};

    const int count = document.pageCount();
    // Sized once and never grown, as the encoding jobs hold pointers into it.
    std::vector<Slot> results(size_t(std::max(count, 0)));
    // Bounds the raw images held at once; with no permit at all the first acquire would wait
    // forever.
    QSemaphore room(std::max(1, options.maxRawPages));
    QThreadPool pool;
    pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));

    for (int i = 0; i < count; ++i) {
        const QSize size = pagePixelSize(document.pagePointSize(i), options.dpi);
        if (size.isEmpty()) continue;
        // Taken before rendering, so that the new image is already counted; it waits while the
        // encoders are behind.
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
            slot->png = encodePng(image, compression);
            // The pixels go before the permit does, or the next page could be rendered on top of
            // them.
            image = QImage();
            room.release();
        });
    }
    // The jobs write into `results` and use `room`, so all must end before either is read or
    // destroyed.
    pool.waitForDone();

    RenderOutcome outcome;
    for (int i = 0; i < count; ++i) {
        Slot& slot = results[size_t(i)];
        if (!slot.rendered) continue;
        // One failed page discards the whole outcome, pages already appended included.
        if (!slot.png) return {{}, QStringLiteral("第%1页PNG编码失败").arg(i + 1)};
        outcome.pages.append({std::move(*slot.png), slot.size.width(), slot.size.height()});
    }
    return outcome;
}

QCoro::Task<RenderOutcome> renderPdfPagesAsync(QString path, RenderOptions options) {
    auto outcome = std::make_shared<RenderOutcome>();
    std::unique_ptr<QThread> thread(QThread::create([outcome, path, options] { *outcome = renderPdfPages(path, options); }));
    thread->start();
    // -1 waits without a time limit; the result may be read, and the thread object destroyed, only
    // after the thread ends.
    co_await qCoro(thread.get()).waitForFinished(std::chrono::milliseconds(-1));
    co_return std::move(*outcome);
}
