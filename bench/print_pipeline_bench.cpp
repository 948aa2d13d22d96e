// The print pipeline on a 20-page A4 textbook unit with text and pictures:
// merge it onto A4 pages, then turn the merged PDF into the page maps the
// print channel carries (300 dpi PNGs), in render worker processes as the
// print dialog does, or in this process. `mutool draw -r 300` on the same
// merged file, in the same run, is the yardstick; print_pipeline.sh runs
// it as whole processes beside `--pipeline`, on the bench's own documents
// too (bench_documents.h).

#include "bench_documents.h"
#include "host_messenger.h"
#include "platform/host.h"
#include "plugins/pdf_render_plugin.h"
#include "print/cups_print_backend.h"
#include "print_channel.h"
#include "tools/print/page_png.h"
#include "tools/print/page_render_pipeline.h"
#include "tools/print/parallel_page_render.h"
#include "tools/print/print_channel_client.h"
#include "tools/print/print_trace.h"
#include "tools/pdf_merger_util.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QPdfDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QCoroTask>
#include <benchmark/benchmark.h>
#include <cups/cups.h>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>
#include <unistd.h>

namespace {

QString textbookUnit() {
    // __FILE__ is relative to the build folder; the source folder is not.
    const QDir files(QStringLiteral(MANAGER_SOURCE_DIR "/tools/service_double/files"));
    return files.filePath(QStringLiteral("教材第一单元.pdf"));
}

// The merged document every render case starts from, made once.
const QString& mergedDocument() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString out = dir.filePath(QStringLiteral("合并后文档.pdf"));
        return PdfMergerUtil::mergePdfs({textbookUnit()}, out).ok() ? out : QString();
    }();
    return path;
}

void perPage(benchmark::State& state, int pages, qint64 bytes = -1) {
    state.counters["pages"] = pages;
    state.counters["pages/s"] = benchmark::Counter(double(pages) * double(state.iterations()), benchmark::Counter::kIsRate);
    if (bytes >= 0) state.counters["MB png"] = double(bytes) / 1e6;
}

qint64 pngBytes(const RenderOutcome& outcome) {
    qint64 total = 0;
    for (const PageMap& page : outcome.pages) total += page.data.size();
    return total;
}

// Merge, then all page maps: what one print of the document costs.
void BM_PrintPipeline(benchmark::State& state) {
    QTemporaryDir dir;
    const QString merged = dir.filePath(QStringLiteral("合并后文档.pdf"));
    int pages = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        const PdfMergeResult result = PdfMergerUtil::mergePdfs({textbookUnit()}, merged);
        if (!result.ok() || result.pageCount == 0) {
            state.SkipWithError("merge failed");
            return;
        }
        const RenderOutcome outcome = renderPdfPages(merged);
        if (!outcome.ok()) {
            state.SkipWithError(outcome.error.toStdString().c_str());
            return;
        }
        pages = int(outcome.pages.size());
        bytes = pngBytes(outcome);
    }
    perPage(state, pages, bytes);
}

// The render step alone, by PNG compression level and raw pages held.
void BM_RenderMerged(benchmark::State& state) {
    const RenderOptions options{.maxRawPages = int(state.range(1)), .pngCompression = int(state.range(0))};
    int pages = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        const RenderOutcome outcome = renderPdfPages(mergedDocument(), options);
        if (!outcome.ok()) {
            state.SkipWithError(outcome.error.toStdString().c_str());
            return;
        }
        pages = int(outcome.pages.size());
        bytes = pngBytes(outcome);
    }
    perPage(state, pages, bytes);
}

RenderOutcome renderInWorkers(const QString& path, ParallelPageRender** running = nullptr, int pageCount = 0) {
    ParallelPageRender job(path, {.pageCount = pageCount});
    if (running) *running = &job;
    QEventLoop loop;
    QObject::connect(&job, &ParallelPageRender::finished, &loop, &QEventLoop::quit);
    job.start();
    if (!job.isFinished()) loop.exec();
    if (running) *running = nullptr;
    return job.takeOutcome();
}

// The render step as the print dialog runs it: in worker processes.
void BM_RenderMergedInWorkers(benchmark::State& state) {
    int pages = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        const RenderOutcome outcome = renderInWorkers(mergedDocument());
        if (!outcome.ok()) {
            state.SkipWithError(outcome.error.toStdString().c_str());
            return;
        }
        pages = int(outcome.pages.size());
        bytes = pngBytes(outcome);
    }
    perPage(state, pages, bytes);
}

void BM_MutoolDraw(benchmark::State& state) {
    const QString mutool = QStandardPaths::findExecutable(QStringLiteral("mutool"));
    if (mutool.isEmpty()) {
        state.SkipWithError("mutool not installed (Debian package mupdf-tools)");
        return;
    }
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        QProcess p;
        p.start(mutool, {QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-r"), QStringLiteral("300"),
                         QStringLiteral("-o"), dir.filePath(QStringLiteral("out%d.png")), mergedDocument()});
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            state.SkipWithError("mutool draw failed");
            return;
        }
        pages = int(QDir(dir.path()).entryList({QStringLiteral("out*.png")}, QDir::Files).size());
    }
    qint64 bytes = 0;
    for (const QFileInfo& f : QDir(dir.path()).entryInfoList({QStringLiteral("out*.png")}, QDir::Files)) bytes += f.size();
    perPage(state, pages, bytes);
}

}

BENCHMARK(BM_PrintPipeline)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_RenderMerged)
    ->ArgNames({"png", "raw"})
    ->Args({1, 4})
    ->Args({0, 4})
    ->Args({6, 4})
    ->Args({1, 1})
    ->Args({1, 8})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(BM_RenderMergedInWorkers)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_MutoolDraw)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

namespace {

// A process's peak resident memory so far, in kB ("VmHWM"), or -1 once it
// is gone.
qint64 peakKb(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').front().toLongLong();
    return -1;
}

QList<qint64> childPids() {
    QList<qint64> pids;
    const QString self = QString::number(getpid());
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(QStringLiteral("/proc/self/task/%1/children").arg(task));
        if (!children.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& pid : children.readAll().simplified().split(' '))
            if (!pid.isEmpty()) pids.append(pid.toLongLong());
    }
    return pids;
}

// Peaks of the render workers, sampled every few milliseconds.
class WorkerPeaks {
public:
    WorkerPeaks() {
        QObject::connect(&_sampler, &QTimer::timeout, [this] {
            for (qint64 pid : childPids()) {
                const qint64 kb = peakKb(pid);
                if (kb > 0) _peaks[pid] = std::max(_peaks.value(pid), kb);
            }
        });
        _sampler.start(2);
    }
    qint64 summedKb() const {
        qint64 total = 0;
        for (qint64 kb : _peaks) total += kb;
        return total;
    }
    qsizetype count() const { return _peaks.size(); }

private:
    QTimer _sampler;
    QMap<qint64, qint64> _peaks;
};

// `--pipeline PATH`: the page maps of PATH once, in workers, as one whole
// process to time; prints the pages and the summed peak memory of this
// process and its workers (each worker's peak as last seen, sampled every
// few milliseconds, and this process's own at the end).
int runPipelineOnce(const QString& path) {
    WorkerPeaks workers;
    // As in the print dialog, whose preview has the document open and
    // tells the workers its pages.
    QPdfDocument preview;
    preview.load(path);
    const RenderOutcome outcome = renderInWorkers(path, nullptr, preview.pageCount());
    if (!outcome.ok()) {
        std::fprintf(stderr, "render failed: %s\n", outcome.error.toLocal8Bit().constData());
        return 1;
    }
    const qint64 workersKb = workers.summedKb();
    const qint64 selfKb = peakKb(getpid());
    std::printf("pages %lld, workers %lld, summed peak memory %lld kB (client %lld kB + workers %lld kB)\n",
                qlonglong(outcome.pages.size()), qlonglong(workers.count()), qlonglong(selfKb + workersKb),
                qlonglong(selfKb), qlonglong(workersKb));
    return 0;
}

// `--print PATH PRINTER`: the whole print of PATH as the print dialog and
// the host run it, in this one process as in the program: the workers are
// started while "the documents come" (one second before the tap), then the
// tap renders in them, each page goes into the one "printWithCopies"
// message as it and those before it are rendered, and the host's channel
// spools it into PRINTER's CUPS queue off its window thread. Prints the
// times: tap to reply, the last page rendered, and after it, each step to
// the reply: the message whole (the workers ended), every page looked at
// by the host and in the spool, the file sent to its end, the queue's
// answer, the reply; then the longest the event loop stood still, and the
// peak memory of this process (client and host) and of the workers.
// The bench's job leaves the queue once its reply came: what the queue does
// with it then is not measured, and a book keeps a virtual printer busy for
// minutes, holding up every other job on it.
void cancelJobsNamed(const QString& printer, const QString& name) {
    cups_job_t* jobs = nullptr;
    const QByteArray queue = printer.toUtf8();
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.constData(), 1, CUPS_WHICHJOBS_ACTIVE);
    for (int i = 0; i < count; ++i)
        if (QString::fromUtf8(jobs[i].title) == name) cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), jobs[i].id, 0);
    cupsFreeJobs(count, jobs);
}

int printOnce(const QString& path, const QString& printer) {
    using Clock = std::chrono::steady_clock;
    HostMessenger messenger;
    const auto backend = std::make_shared<CupsPrintBackend>(std::cout, std::cerr);
    PrintChannel channel(&messenger, backend);
    QPdfDocument preview;
    preview.load(path);
    const qint64 baseKb = peakKb(getpid());

    auto render = std::make_unique<ParallelPageRender>(WorkerRenderOptions{});
    render->prepare();
    QEventLoop settle;
    QTimer::singleShot(1000, &settle, &QEventLoop::quit);
    settle.exec();

    const QString name = QStringLiteral("%1-bench-%2").arg(QFileInfo(path).completeBaseName()).arg(getpid());
    const print_channel::PrintJob job{printer, 1, true, name};
    auto writer = std::make_shared<print_channel::PrintCallWriter>(job);
    // As the dialog does, from its preview.
    writer->expect(preview.pageCount());
    qint64 png = 0, pages = 0;
    Clock::time_point lastPage;
    render->setPageSink([&](PageMap page) {
        png += page.data.size();
        ++pages;
        writer->add(page);
        lastPage = Clock::now();
    });

    WorkerPeaks workers;
    QElapsedTimer clock;
    qint64 lastTick = 0, longestStill = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestStill = std::max(longestStill, clock.elapsed() - lastTick);
        lastTick = clock.elapsed();
    });
    const Clock::time_point tap = Clock::now();
    print_trace::mark("tap");
    clock.start();
    ticker.start(5);
    QEventLoop loop;
    QObject::connect(render.get(), &ParallelPageRender::finished, &loop, &QEventLoop::quit);
    render->start(path);
    if (!render->isFinished()) loop.exec();
    RenderOutcome outcome = render->takeOutcome();
    if (!outcome.ok()) {
        std::fprintf(stderr, "render failed: %s\n", outcome.error.toLocal8Bit().constData());
        return 1;
    }
    QList<PageMap> kept;
    QByteArray call = writer->finish(&kept);
    const Clock::time_point whole = Clock::now();
    std::optional<print_channel::PrintReply> reply;
    auto printing = [&]() -> QCoro::Task<> {
        reply = co_await print_channel::printWithCopies(&messenger, std::move(call));
        loop.quit();
    };
    printing();
    if (!reply) loop.exec();
    const Clock::time_point done = Clock::now();
    ticker.stop();
    cancelJobsNamed(printer, name);
    const bool printed = reply->printed && !reply->failure;
    const CupsPrintBackend::Steps host = backend->lastJobSteps();
    const auto seconds = [&](Clock::time_point t) { return std::chrono::duration<double>(t - tap).count(); };
    const auto ms = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double, std::milli>(to - from).count();
    };
    std::printf("pages %lld, PNG %lld MB, %s; tap to reply %.2f s, last page rendered %.2f s; after it: message "
                "whole +%.0f ms, host checks done +%.0f ms, spool written +%.0f ms, queue took it +%.0f ms, reply "
                "+%.0f ms (%.0f ms in all); event loop still at most %lld ms; peak memory: this process %lld MB "
                "(base %lld MB), workers %lld MB (%lld workers)\n",
                qlonglong(pages), qlonglong(png >> 20), printed ? "printed" : "NOT printed", seconds(done),
                seconds(lastPage), ms(lastPage, whole), ms(whole, host.checked), ms(host.checked, host.written),
                ms(host.written, host.finished), ms(host.finished, done), ms(lastPage, done),
                qlonglong(longestStill), qlonglong(peakKb(getpid()) >> 10), qlonglong(baseKb >> 10),
                qlonglong(workers.summedKb() >> 10), qlonglong(workers.count()));
    return printed ? 0 : 1;
}

// `--profile PATH`: where one process's time goes, page by page: opening
// the file, rendering, and the PNG encoding (laying on white and deflate).
int profile(const QString& path) {
    QElapsedTimer clock;
    clock.start();
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None) return 1;
    const qint64 openMs = clock.restart();
    qint64 renderNs = 0, encodeNs = 0, pngBytes = 0;
    for (int i = 0; i < document.pageCount(); ++i) {
        QElapsedTimer step;
        step.start();
        QImage image = document.render(i, pagePixelSize(document.pagePointSize(i)));
        renderNs += step.nsecsElapsed();
        step.restart();
        pngBytes += encodePagePng(std::move(image), 1).value_or(QByteArray()).size();
        encodeNs += step.nsecsElapsed();
    }
    const int pages = std::max(document.pageCount(), 1);
    std::printf("pages %d, open %lld ms, render %.1f ms a page, PNG encoding %.1f ms a page, PNG %.0f kB a page\n",
                document.pageCount(), qlonglong(openMs), renderNs / 1e6 / pages, encodeNs / 1e6 / pages,
                pngBytes / 1e3 / pages);
    return 0;
}

}

int main(int argc, char** argv) {
    // Qt PDF and QImage need an application object; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The host's PDF page renderer, with which the client renders a job in
    // its own process.
    PdfRenderPlugin pdfRender;
    PluginRegistry plugins;
    plugins.add(plugin_names::kPdfRender, &pdfRender);
    HostContext host{&plugins};
    Host::attach(&host);
    // `--write-merged PATH [SOURCE]`: only write the merged document of
    // SOURCE (the textbook unit without), for the yardstick to run on.
    if ((argc == 3 || argc == 4) && QByteArray(argv[1]) == "--write-merged")
        return PdfMergerUtil::mergePdfs({argc == 4 ? QString::fromLocal8Bit(argv[3]) : textbookUnit()},
                                        QString::fromLocal8Bit(argv[2]))
                       .ok()
                   ? 0
                   : 1;
    // `--write-document KIND PATH [PHOTO.jpg ...]`: one of the bench's own
    // documents; "photo" takes the photos.
    if (argc >= 4 && QByteArray(argv[1]) == "--write-document") {
        QStringList photos;
        for (int i = 4; i < argc; ++i) photos.append(QString::fromLocal8Bit(argv[i]));
        return bench_documents::write(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), photos) ? 0 : 1;
    }
    if (argc == 3 && QByteArray(argv[1]) == "--profile") return profile(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && QByteArray(argv[1]) == "--pipeline") return runPipelineOnce(QString::fromLocal8Bit(argv[2]));
    if (argc == 4 && QByteArray(argv[1]) == "--print")
        return printOnce(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
