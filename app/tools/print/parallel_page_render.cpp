#include "tools/print/parallel_page_render.h"

#include "tools/print/print_trace.h"
#include "tools/print/render_worker_protocol.h"
#include "core/base/utils/logger.h"
#include "platform/available_memory.h"
#include "platform/client_library_folder.h"
#include "tools/pdf_merger_util.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace {

const QString kCannotStart = QStringLiteral("无法启动渲染进程");
const QString kWorkerDied = QStringLiteral("渲染进程意外退出");
const QString kNonsense = QStringLiteral("渲染进程返回了无效数据");
const QString kCancelled = QStringLiteral("渲染已取消");

QString timedOut(int page) { return QStringLiteral("第%1页渲染超时").arg(page + 1); }
QString unencodable(int page) { return QStringLiteral("第%1页PNG编码失败").arg(page + 1); }

}

struct ParallelPageRender::Worker {
    QProcess* process = nullptr;
    QTimer* clock = nullptr;
    QByteArray unread;
    bool ready = false;
    bool sentHome = false;     // more workers started than the pages or memory allow
    int page = -1;             // the page asked for and not yet answered
    qint64 pngBytes = -1;      // announced bytes of that page still to come
    QSize pngSize;
};

qint64 defaultWorkerMemoryBudget() {
    const std::optional<qint64> free = availableMemoryBytes();
    return free ? *free / 2 : kUnknownMemoryBudget;
}

int renderWorkerCount(int pages, qint64 largestPagePixels, int cores, qint64 memoryBudget) {
    if (pages <= 1) return 1;
    const qint64 each = kWorkerBaseBytes + std::max<qint64>(largestPagePixels, 0) * kRawBytesPerPixel;
    const qint64 byMemory = memoryBudget / each;
    return int(std::max<qint64>(1, std::min<qint64>({qint64(pages), qint64(cores), byMemory})));
}

QString renderWorkerProgram() {
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("%1.exe").arg(QLatin1String(render_worker::kProgramName));
#else
    const QString name = QLatin1String(render_worker::kProgramName);
#endif
    const QString folder = clientLibraryFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
}

ParallelPageRender::ParallelPageRender(QString path, WorkerRenderOptions options, QObject* parent)
    : QObject(parent), _path(std::move(path)), _options(std::move(options)) {
    if (_options.program.isEmpty()) _options.program = renderWorkerProgram();
    if (_options.memoryBudget <= 0) _options.memoryBudget = defaultWorkerMemoryBudget();
}

ParallelPageRender::ParallelPageRender(WorkerRenderOptions options, QObject* parent)
    : ParallelPageRender(QString(), std::move(options), parent) {}

ParallelPageRender::~ParallelPageRender() {
    stopWorkers();
    if (_inProcess) {
        _stopInProcess = true;
        _inProcess->wait();
    }
}

int ParallelPageRender::cores() const {
    return _options.maxWorkers > 0 ? _options.maxWorkers : QThread::idealThreadCount();
}

// Counted for A4 pages, which every merged page is.
int ParallelPageRender::workersForA4(int pages) const {
    const QSize a4 = pagePixelSize(QSizeF(PdfMergerUtil::kA4Width, PdfMergerUtil::kA4Height), _options.dpi);
    return renderWorkerCount(pages, qint64(a4.width()) * a4.height(), cores(), _options.memoryBudget);
}

// False (and the job goes in-process) when the program is not there.
bool ParallelPageRender::canStartWorkers() {
    const QFileInfo program(_options.program);
    if (_options.program.isEmpty() || !program.isFile()) {
        cannotStart(QStringLiteral("there is no program %1").arg(_options.program));
        return false;
    }
    if (!program.isExecutable()) {
        cannotStart(QStringLiteral("%1 is not executable").arg(_options.program));
        return false;
    }
    return true;
}

void ParallelPageRender::prepare() {
    if (_prepared || !_workers.empty() || _done || _inProcess) return;
    _prepared = true;
    if (!canStartWorkers()) return;
    const int count = workersForA4(_options.pageCount > 0 ? _options.pageCount : std::numeric_limits<int>::max());
    for (int i = 0; i < count && !_done && !_inProcess; ++i) startWorker(false);
}

void ParallelPageRender::start(const QString& path) {
    if (!path.isEmpty() && _path.isEmpty()) _path = path;
    if (_done) return;
    if (_inProcess) {
        // Prepared without a program: the job renders here once it has its file.
        if (!_inProcess->isRunning() && !_inProcess->isFinished()) _inProcess->start();
        return;
    }
    if (!_workers.empty()) {
        if (!_prepared) return;  // started already
        // The prepared workers learn the file now, each on its first line.
        _prepared = false;
        print_trace::mark("render-start");
        const QByteArray line = _path.toUtf8() + '\n';
        for (const std::unique_ptr<Worker>& worker : _workers) {
            worker->process->write(line);
            worker->clock->start();
        }
        return;
    }
    _prepared = false;
    if (!canStartWorkers()) return;
    // With the page count known, the workers need not wait for the first
    // to open the file: they all start now.
    const int count = _options.pageCount > 0 ? workersForA4(_options.pageCount) : 1;
    print_trace::mark("render-start");
    for (int i = 0; i < count && !_done && !_inProcess; ++i) startWorker();
}

void ParallelPageRender::cancel() { fail(kCancelled); }

// The worker program is not there or cannot run at all: the job renders
// here rather than not at all. A program that runs and then fails is
// another matter: that ends the job.
void ParallelPageRender::cannotStart(const QString& why) {
    logger().debug({QStringLiteral("The render worker cannot be started (") + why +
                    QStringLiteral("); the print job renders in the client's own process")});
    stopWorkers();
    const RenderOptions options{.dpi = _options.dpi, .pngCompression = _options.pngCompression, .stop = &_stopInProcess};
    // The path is read when the thread runs: a prepared job learns it later.
    _inProcess = QThread::create([this, options] { _inProcessOutcome = renderPdfPages(_path, options); });
    _inProcess->setParent(this);
    connect(_inProcess, &QThread::finished, this, &ParallelPageRender::inProcessDone);
    if (!_path.isEmpty()) _inProcess->start();
}

void ParallelPageRender::inProcessDone() {
    if (_done) return;
    if (!_inProcessOutcome.ok()) {
        fail(_inProcessOutcome.error);
        return;
    }
    _outcome = std::move(_inProcessOutcome);
    if (_sink) {
        for (PageMap& page : _outcome.pages) _sink(std::move(page));
        _outcome.pages.clear();
    }
    end();
}

void ParallelPageRender::startWorker(bool withPath) {
    auto owned = std::make_unique<Worker>();
    Worker* worker = owned.get();
    _workers.push_back(std::move(owned));
    worker->process = new QProcess(this);
    worker->clock = new QTimer(this);
    worker->clock->setSingleShot(true);
    worker->clock->setInterval(_options.pageTimeLimit);
    // Its complaints belong in the client's log stream; its answers are ours.
    worker->process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(worker->clock, &QTimer::timeout, this, [this, worker] { fail(timedOut(std::max(worker->page, 0))); });
    connect(worker->process, &QProcess::readyReadStandardOutput, this, [this, worker] { readFrom(worker); });
    connect(worker->process, &QProcess::finished, this,
            [this, worker](int code, QProcess::ExitStatus status) { exited(worker, code, status); });
    connect(worker->process, &QProcess::started, this, [this] { _anyStarted = true; });
    connect(worker->process, &QProcess::errorOccurred, this, [this, worker](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        if (_anyStarted) fail(kCannotStart);
        else cannotStart(worker->process->errorString());
    });
    // A prepared worker waits for its file without a clock: it costs nothing.
    if (withPath) worker->clock->start();
    const QString file = withPath ? _path : QString::fromLatin1(render_worker::kPathOnInput);
    worker->process->start(_options.program,
                           {file, QString::number(_options.dpi, 'g', 17), QString::number(_options.pngCompression)});
}

void ParallelPageRender::readFrom(Worker* worker) {
    if (_done) return;
    worker->unread += worker->process->readAllStandardOutput();
    while (!_done && takeLine(worker)) {
    }
}

// Takes one whole answer off the worker's output; false when more must come.
bool ParallelPageRender::takeLine(Worker* worker) {
    QByteArray& unread = worker->unread;
    // A prepared worker has nothing to say before it is told its file.
    if (_prepared) {
        fail(kNonsense);
        return false;
    }
    if (worker->pngBytes >= 0) {
        if (unread.size() < worker->pngBytes) return false;
        const int page = worker->page;
        PageMap map{unread.left(worker->pngBytes), worker->pngSize.width(), worker->pngSize.height()};
        print_trace::mark("page-in", page, worker->pngBytes);
        unread.remove(0, worker->pngBytes);
        worker->pngBytes = -1;
        worker->page = -1;
        answered(page, std::move(map));
        // The worker gets its next page before this one goes on.
        handOut(worker);
        handOn();
        return true;
    }
    const qsizetype end = unread.indexOf('\n');
    if (end < 0) {
        if (unread.size() > render_worker::kMaxLineLength) fail(kNonsense);
        return false;
    }
    const std::optional<render_worker::Line> line = render_worker::parseLine(QByteArrayView(unread).first(end));
    unread.remove(0, end + 1);
    if (!line) {
        fail(kNonsense);
        return false;
    }
    const QList<qint64>& n = line->numbers;
    if (line->word == render_worker::kReady && n.size() == 2 && !worker->ready && n[0] >= 0) {
        worker->ready = true;
        print_trace::mark("worker-ready");
        if (_pageCount < 0) {
            _pageCount = int(n[0]);
            _largestPagePixels = n[1];
            _pages.resize(size_t(_pageCount));
            _isAnswered.resize(size_t(_pageCount));
            const int count = renderWorkerCount(_pageCount, _largestPagePixels, cores(), _options.memoryBudget);
            // Those started at once beyond what the pages and memory allow
            // go home before they are asked for a page.
            int kept = 1;  // this one
            for (const std::unique_ptr<Worker>& other : _workers) {
                if (other.get() == worker) continue;
                if (kept < count) {
                    ++kept;
                    continue;
                }
                other->sentHome = true;
                other->process->closeWriteChannel();
            }
            handOut(worker);
            for (int i = kept; i < count && !_done; ++i) startWorker();
            return true;
        }
        // Every worker must see the same document.
        if (n[0] != _pageCount) {
            fail(kNonsense);
            return false;
        }
        if (!worker->sentHome) handOut(worker);
        return true;
    }
    if (line->word == render_worker::kUnreadable && n.size() == 1) {
        fail(pdfLoadErrorText(render_worker::UnreadableReason(n[0])));
        return false;
    }
    // Every other answer is about the page this worker was asked for.
    if (n.isEmpty() || worker->page < 0 || n[0] != worker->page) {
        fail(kNonsense);
        return false;
    }
    if (line->word == render_worker::kPage && n.size() == 4 && n[1] > 0 && n[2] > 0 && n[3] > 0) {
        worker->pngSize = QSize(int(n[1]), int(n[2]));
        worker->pngBytes = n[3];
        return true;
    }
    if (line->word == render_worker::kBlank && n.size() == 1) {
        const int page = worker->page;
        worker->page = -1;
        answered(page, std::nullopt);
        handOut(worker);
        handOn();
        return true;
    }
    if (line->word == render_worker::kUnencodable && n.size() == 1) fail(unencodable(int(n[0])));
    else fail(kNonsense);
    return false;
}

void ParallelPageRender::answered(int page, std::optional<PageMap> map) {
    _pages[size_t(page)] = std::move(map);
    _isAnswered[size_t(page)] = true;
    ++_answered;
}

void ParallelPageRender::handOn() {
    if (!_sink) return;
    // Pages that came early wait for those before them: at most one a worker.
    for (; _handedOn < _pages.size() && _isAnswered[_handedOn]; ++_handedOn) {
        std::optional<PageMap>& ready = _pages[_handedOn];
        if (!ready) continue;
        PageMap handed = std::move(*ready);
        ready.reset();
        _sink(std::move(handed));
    }
}

void ParallelPageRender::handOut(Worker* worker) {
    worker->clock->stop();
    if (_answered == _pageCount) {
        succeed();
        return;
    }
    if (_nextPage < _pageCount) {
        worker->page = _nextPage++;
        worker->process->write(QByteArray::number(worker->page) + '\n');
        worker->clock->start();
    } else {
        // Nothing left to ask: it finishes and exits.
        worker->process->closeWriteChannel();
    }
}

void ParallelPageRender::exited(Worker* worker, int exitCode, QProcess::ExitStatus status) {
    if (_done) return;
    // What it wrote before it went counts; QProcess has handed it over already.
    readFrom(worker);
    if (_done) return;
    const bool idle = (worker->ready || worker->sentHome) && worker->page < 0;
    if (!idle || status != QProcess::NormalExit || exitCode != 0) fail(kWorkerDied);
}

void ParallelPageRender::succeed() {
    handOn();
    for (std::optional<PageMap>& page : _pages)
        if (page) _outcome.pages.append(std::move(*page));
    _pages.clear();
    _isAnswered.clear();
    end();
}

void ParallelPageRender::fail(const QString& reason) {
    if (_done) return;
    _outcome = RenderOutcome{{}, reason};
    _pages.clear();
    _isAnswered.clear();
    end();
}

void ParallelPageRender::end() {
    _done = true;
    _stopInProcess = true;
    stopWorkers();
    QMetaObject::invokeMethod(this, &ParallelPageRender::finished, Qt::QueuedConnection);
}

void ParallelPageRender::stopWorkers() {
    for (const std::unique_ptr<Worker>& worker : _workers) {
        worker->clock->stop();
        QProcess* process = worker->process;
        process->disconnect(this);
        if (process->state() == QProcess::NotRunning) continue;
        process->kill();
        process->waitForFinished(5000);
    }
}

QCoro::Task<RenderOutcome> renderPdfPagesInWorkers(QString path, WorkerRenderOptions options,
                                                   QPointer<ParallelPageRender>* job) {
    return renderPdfPagesInWorkers(std::make_unique<ParallelPageRender>(std::move(options)), std::move(path), job);
}

QCoro::Task<RenderOutcome> renderPdfPagesInWorkers(std::unique_ptr<ParallelPageRender> render, QString path,
                                                   QPointer<ParallelPageRender>* job) {
    if (job) *job = render.get();
    render->start(path);
    if (!render->isFinished()) co_await qCoro(render.get(), &ParallelPageRender::finished);
    co_return render->takeOutcome();
}
