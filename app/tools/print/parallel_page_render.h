#pragma once
// Renders every page of a PDF file into PNG page maps in several render
// worker processes at once, each with a PDF engine of its own (Qt PDF
// renders one page at a time within a process). As many workers start at
// once as there are cores and memory for A4 pages (every merged page is
// A4); the first to open the file tells the page count and the largest
// page, and the workers beyond what the pages and memory allow are sent
// home. Each is handed its next page as soon as it has answered the last,
// so long pages do not hold up the others. The page maps are those of the
// in-process renderer (page_render_pipeline.h), in page order.
//
// The workers can be started before the file is there (prepare), while
// the documents download and merge: they ready their PDF engine and wait
// for its path, so that a print pays no start-up after the tap.
//
// When the worker program is missing or cannot be started at all, the job
// renders in this process instead, on a thread of its own, and the log
// says why. A worker that crashes, exits early, answers nonsense, cannot
// open the file or takes longer than the time limit on one page ends the
// job with an error. No worker outlives the job: they are killed when it
// ends and when it is destroyed, and a worker exits by itself when its
// client dies (render_worker_protocol.h). Pages travel through pipes; no
// file is written.

#include "tools/print/page_render_pipeline.h"
#include "tools/print/worker_render_options.h"

#include <QCoroFwd>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QThread;

// What one worker is counted to need: its program, engine and the engine's
// working memory, and the largest page raw (4 bytes a pixel) while it is
// encoded. A worker on A4 pages at 300 dpi peaks at 70 to 80 MB.
inline constexpr qint64 kWorkerBaseBytes = 48ll << 20;
inline constexpr qint64 kRawBytesPerPixel = 4;
// The budget where the system does not tell how much memory is free.
inline constexpr qint64 kUnknownMemoryBudget = 320ll << 20;

// Half of the memory free now.
qint64 defaultWorkerMemoryBudget();

// Workers for a job: one per core, no more than pages or the budget allow,
// always at least one; a one-page document gets one.
int renderWorkerCount(int pages, qint64 largestPagePixels, int cores, qint64 memoryBudget);

// The render worker program beside the client library.
QString renderWorkerProgram();

class ParallelPageRender : public QObject {
    Q_OBJECT
public:
    ParallelPageRender(QString path, WorkerRenderOptions options = {}, QObject* parent = nullptr);
    // A job whose file is told later, to start().
    explicit ParallelPageRender(WorkerRenderOptions options, QObject* parent = nullptr);
    ~ParallelPageRender() override;

    // Starts the workers a job of A4 pages could use, without the file;
    // once at most, before start(). A job started without it starts its
    // own workers.
    void prepare();
    // Starts the job on its file, with the workers prepared or new ones;
    // `finished` follows, always from the event loop. `path` is for a job
    // made without one.
    void start(const QString& path = {});
    // Ends the job now with an error; every worker is killed.
    void cancel();

    // Hands each page on, from the event loop, as soon as it and every
    // page before it are in, in page order, rather than keeping them for
    // the outcome, whose pages are then none. Before start().
    using PageSink = std::function<void(PageMap page)>;
    void setPageSink(PageSink sink) { _sink = std::move(sink); }

    bool isFinished() const { return _done; }
    RenderOutcome takeOutcome() { return std::move(_outcome); }
    int workersStarted() const { return int(_workers.size()); }
    // The worker program could not be started: the pages were rendered here.
    bool renderedInProcess() const { return _inProcess != nullptr; }

Q_SIGNALS:
    void finished();

private:
    struct Worker;
    int cores() const;
    int workersForA4(int pages) const;
    bool canStartWorkers();
    void startWorker(bool withPath = true);
    void cannotStart(const QString& why);
    void inProcessDone();
    void readFrom(Worker* worker);
    bool takeLine(Worker* worker);
    void handOut(Worker* worker);
    void answered(int page, std::optional<PageMap> map);
    void handOn();
    void exited(Worker* worker, int exitCode, QProcess::ExitStatus status);
    void succeed();
    void fail(const QString& reason);
    void end();
    void stopWorkers();

    QString _path;
    WorkerRenderOptions _options;
    std::vector<std::unique_ptr<Worker>> _workers;
    int _pageCount = -1;  // unknown until the first worker is ready
    qint64 _largestPagePixels = 0;
    int _nextPage = 0;
    int _answered = 0;
    // One per page once answered; none for a page left out.
    std::vector<std::optional<PageMap>> _pages;
    std::vector<bool> _isAnswered;
    PageSink _sink;
    size_t _handedOn = 0;  // pages before this one went to the sink
    RenderOutcome _outcome;
    bool _done = false;
    bool _anyStarted = false;
    bool _prepared = false;
    // Rendering in this process, when no worker could be started.
    QThread* _inProcess = nullptr;
    std::atomic<bool> _stopInProcess{false};
    RenderOutcome _inProcessOutcome;
};

// One job, awaited from the UI thread. `job` is set to the running job
// while it runs, so that its owner can cancel it when the owner goes.
QCoro::Task<RenderOutcome> renderPdfPagesInWorkers(QString path, WorkerRenderOptions options,
                                                   QPointer<ParallelPageRender>* job = nullptr);
// The same with a job made (and perhaps prepared) beforehand.
QCoro::Task<RenderOutcome> renderPdfPagesInWorkers(std::unique_ptr<ParallelPageRender> render, QString path,
                                                   QPointer<ParallelPageRender>* job = nullptr);
