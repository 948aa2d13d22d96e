/*
 * Runs downloads as jobs kept by task id, with at most _maxConcurrent transfers at a time. add()
 * registers a job, schedule() picks the next one waiting, and start() opens its file and sends the
 * request. The transfer's signals then lead through onMetaData() and onReadyRead() to
 * onFinished(), which settles on paused, complete, another attempt or the end. finish() takes an
 * ended job out of _jobs before telling the callers. download() and downloadBatch() wrap the same
 * path in a Completion that a coroutine awaits.
 */
#include "tools/downloader/file_downloader.h"

#include "core/base/network/http_client.h"
#include "tools/file_names.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <QUuid>
#include <coroutine>
#include <utility>

namespace {

// Lets a coroutine wait for a callback. The waiter is resumed from the
// event loop, not from inside the callback, so that the callback's caller
// finishes its own work first.
class Completion {
public:
    explicit Completion(QObject* context) : _context(context) {}
    void complete() {
        _done = true;
        if (!_waiter) return;
        // The handle is cleared before the resume is queued, so a second complete() cannot resume
        // the same coroutine twice.
        auto waiter = std::exchange(_waiter, {});
        QMetaObject::invokeMethod(_context, [waiter] { waiter.resume(); }, Qt::QueuedConnection);
    }
    auto operator co_await() {
        struct Awaiter {
            Completion& c;
            // True when complete() came before the co_await, as for a URL refused inside add();
            // the coroutine then goes on without suspending.
            bool await_ready() const noexcept { return c._done; }
            void await_suspend(std::coroutine_handle<> h) noexcept { c._waiter = h; }
            void await_resume() const noexcept {}
        };
        return Awaiter{*this};
    }

private:
    QObject* _context;
    bool _done = false;
    std::coroutine_handle<> _waiter;
};

bool wantsStatus(DownloadUpdates u) { return u == DownloadUpdates::status || u == DownloadUpdates::statusAndProgress; }
bool wantsProgress(DownloadUpdates u) { return u == DownloadUpdates::progress || u == DownloadUpdates::statusAndProgress; }

// Progress below one step is not worth a redraw.
constexpr double kProgressStep = 0.01;

}

// All that is known of one download from add() to finish(). Signal and timer handlers hold its id
// rather than a pointer, because the job may have ended by the time they run.
struct FileDownloader::Job {
    DownloadTask task;
    StatusCallback onStatus;
    ProgressCallback onProgress;
    FinalCallback onFinal;
    // Order of arrival, which decides between equal priorities.
    quint64 sequence = 0;
    int retriesLeft = 0;
    // Counts the starts, also those after a pause; failAttempt() derives the waiting time from it.
    int attempt = 0;
    TaskStatus status = TaskStatus::enqueued;
    // Set while the job holds a worker, that is, while it is counted in _running.
    QPointer<HttpTransfer> reply;
    // Stays open through a pause, so that the next request can append to it.
    std::unique_ptr<QSaveFile> file;
    // Where the bytes go: the target itself, or for `keepExisting` a name of
    // the job's own beside it, moved to a free name once complete.
    QString writePath;
    QTimer retryTimer;
    qint64 received = 0;         // bytes in the temporary file
    qint64 resumeFrom = 0;       // bytes asked to be skipped by this request
    qint64 expected = -1;
    // Below 0.0, so that the first report of 0.0 counts as a step forward.
    double lastProgress = -1.0;
    std::optional<int> httpStatus;
    QString error;
    bool accepted = false;       // the response carries the file
    bool pausing = false;
    bool canceling = false;
    bool pending = false;        // waiting for a worker
};

FileDownloader::FileDownloader(QObject* parent) : QObject(parent) {}

FileDownloader::~FileDownloader() {
    for (auto& [id, job] : _jobs) {
        job->retryTimer.stop();
        if (job->reply) {
            // Disconnected before the abort, or the finished signal could call onFinished() on an
            // object being destroyed.
            job->reply->disconnect(this);
            job->reply->abort();
            job->reply->deleteLater();
        }
        // Dropping the save file without committing removes the temporary.
    }
}

FileDownloader* FileDownloader::instance() {
    // The application object owns the instance and deletes it; the QPointer then turns null
    // instead of dangling.
    static QPointer<FileDownloader> shared;
    if (!shared) shared = new FileDownloader(QCoreApplication::instance());
    return shared;
}

void FileDownloader::setMaxConcurrent(int count) {
    // With a limit of 0 schedule() would start nothing. A lower limit leaves running transfers
    // alone and holds back new ones until enough have ended.
    _maxConcurrent = std::max(1, count);
    schedule();
}

FileDownloader::Job* FileDownloader::find(const QString& taskId) const {
    auto it = _jobs.find(taskId);
    return it == _jobs.end() ? nullptr : it->second.get();
}

// The returned id can differ from the one given, when that was already in use. A task refused at
// once has ended, and reported so, before this returns.
QString FileDownloader::enqueue(DownloadTask task, StatusCallback onStatus, ProgressCallback onProgress) {
    return add(std::move(task), std::move(onStatus), std::move(onProgress), {});
}

QCoro::Task<TaskStatusUpdate> FileDownloader::download(DownloadTask task, StatusCallback onStatus,
                                                       ProgressCallback onProgress) {
    // Shared with the final callback stored in the job, so both objects live as long as either
    // side needs them.
    auto done = std::make_shared<Completion>(this);
    auto result = std::make_shared<TaskStatusUpdate>();
    add(std::move(task), std::move(onStatus), std::move(onProgress), [done, result](const TaskStatusUpdate& u) {
        *result = u;
        done->complete();
    });
    co_await *done;
    co_return *result;
}

QCoro::Task<BatchResult> FileDownloader::downloadBatch(QList<DownloadTask> tasks,
                                                       BatchProgressCallback onBatchProgress,
                                                       StatusCallback onStatus, ProgressCallback onProgress) {
    struct State {
        BatchResult result;
        qsizetype remaining = 0;
        int succeeded = 0;
        int failed = 0;
        BatchProgressCallback onBatchProgress;
    };
    auto done = std::make_shared<Completion>(this);
    auto state = std::make_shared<State>();
    // Set before the first add(), since a refused task ends inside that call and already counts
    // down.
    state->remaining = tasks.size();
    state->onBatchProgress = std::move(onBatchProgress);
    state->result.results.resize(tasks.size());
    // No task will count down for an empty batch, so the wait is ended here.
    if (tasks.isEmpty()) done->complete();
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        const QString id = add(tasks[i], onStatus, onProgress, [done, state, i](const TaskStatusUpdate& u) {
            // Tasks end in any order; the index puts each result beside its task.
            state->result.results[i] = u;
            (u.status == TaskStatus::complete ? state->succeeded : state->failed) += 1;
            // Called before the wait can end, so the last progress report comes ahead of the code
            // that follows the co_await.
            if (state->onBatchProgress) state->onBatchProgress(state->succeeded, state->failed);
            if (--state->remaining == 0) done->complete();
        });
        tasks[i].taskId = id;
    }
    // These are the tasks as given, with their ids. A file name changed because of keepExisting is
    // found in results.
    state->result.tasks = tasks;
    co_await *done;
    co_return state->result;
}

QString FileDownloader::add(DownloadTask task, StatusCallback onStatus, ProgressCallback onProgress,
                            FinalCallback onFinal) {
    if (task.taskId.isEmpty() || _jobs.count(task.taskId))
        task.taskId = QStringLiteral("download-%1").arg(_nextId++);
    auto owned = std::make_unique<Job>();
    Job& job = *owned;
    job.task = std::move(task);
    job.onStatus = std::move(onStatus);
    job.onProgress = std::move(onProgress);
    job.onFinal = std::move(onFinal);
    job.sequence = _nextSequence++;
    job.retriesLeft = std::max(0, job.task.retries);
    job.retryTimer.setSingleShot(true);
    // A copy, because finish() destroys the job and the id is still returned after it.
    const QString id = job.task.taskId;
    connect(&job.retryTimer, &QTimer::timeout, this, [this, id] {
        if (Job* j = find(id)) {
            j->pending = true;
            // Not from inside the timer's own signal: starting may end the
            // job, and with it the timer.
            QMetaObject::invokeMethod(this, &FileDownloader::schedule, Qt::QueuedConnection);
        }
    });
    // Only the pointer moves into the map; the job stays where it is, so the reference remains
    // valid.
    _jobs.emplace(id, std::move(owned));

    // Only web transfers: a file, data or other URL from the service must
    // not make the client read local resources.
    const QUrl url = job.task.requestQUrl();
    const QString scheme = url.scheme().toLower();
    // A refusal here ends the job without using its retries, since the same URL would be refused
    // again.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()) {
        job.error = QStringLiteral("refused URL: %1").arg(job.task.url);
        finish(job, TaskStatus::failed);
        return id;
    }
    if (job.task.filename.isEmpty()) {
        job.error = QStringLiteral("no file name");
        finish(job, TaskStatus::failed);
        return id;
    }
    reportStatus(job, TaskStatus::enqueued);
    job.pending = true;
    schedule();
    return id;
}

// Fills the free workers one by one. Among the waiting jobs the lowest priority number wins, then
// the earliest sequence: priorities 5, 3, 5 start as the second, the first, the third. The search
// begins afresh in each round because start() may end a job and so change _jobs.
void FileDownloader::schedule() {
    while (_running < _maxConcurrent) {
        Job* next = nullptr;
        for (auto& [id, job] : _jobs) {
            if (!job->pending) continue;
            if (!next || job->task.priority < next->task.priority ||
                (job->task.priority == next->task.priority && job->sequence < next->sequence))
                next = job.get();
        }
        if (!next) return;
        // Cleared before start(), so that a nested schedule() cannot pick the same job again.
        next->pending = false;
        start(*next);
    }
}

void FileDownloader::start(Job& job) {
    // Chosen once and kept for later attempts. The name used for keepExisting is unique, so two
    // downloads of the same file name do not write over each other's data.
    if (job.writePath.isEmpty())
        job.writePath = job.task.keepExisting
                            ? QDir(QFileInfo(job.task.filePath()).absolutePath())
                                  .filePath(QStringLiteral(".download-%1.part")
                                                .arg(QUuid::createUuid().toString(QUuid::WithoutBraces)))
                            : job.task.filePath();
    // A file is still open here only after a pause. After a failed attempt it is gone, and
    // openTarget() begins again from byte 0.
    if (!job.file) {
        QDir().mkpath(QFileInfo(job.writePath).absolutePath());
        if (!openTarget(job)) {
            finish(job, TaskStatus::failed);
            return;
        }
    }
    HttpRequest request{job.task.requestQUrl(), {}, int(_transferTimeout.count())};
    for (const auto& [name, value] : job.task.headers) request.headers.append({name, value});
    job.resumeFrom = job.received;
    // Byte positions count from 0: with 1000 bytes in the file, "bytes=1000-" asks for the rest.
    if (job.resumeFrom > 0) request.headers.append({"Range", "bytes=" + QByteArray::number(job.resumeFrom) + '-'});
    // Clears what the previous attempt left, or its status or error would be reported as this
    // one's.
    job.accepted = false;
    job.httpStatus.reset();
    job.error.clear();
    ++job.attempt;
    if (!_network) {
        QString why;
        _network = makeHttpClient(this, why);
        if (!_network) {
            // No worker has been taken yet, so there is none to give back.
            failAttempt(job, why);
            return;
        }
    }
    // Goes together with setting job.reply; releaseTransfer() undoes both.
    ++_running;
    job.reply = _network->get(request, this);
    const QString id = job.task.taskId;
    // Builds a handler that looks the job up by id at each signal and does nothing once it has
    // ended.
    auto withJob = [this, id](void (FileDownloader::*member)(Job&)) {
        return [this, id, member] {
            if (Job* j = find(id)) (this->*member)(*j);
        };
    };
    connect(job.reply, &HttpTransfer::metaDataChanged, this, withJob(&FileDownloader::onMetaData));
    connect(job.reply, &HttpTransfer::readyRead, this, withJob(&FileDownloader::onReadyRead));
    connect(job.reply, &HttpTransfer::finished, this, withJob(&FileDownloader::onFinished));
    reportStatus(job, TaskStatus::running);
    if (job.received == 0) reportProgress(job, 0.0, true);
}

// Every open looks at the target again, as it stands then: a link put
// there since the last attempt (in a folder that others may write to)
// would have the save file write the download wherever it points.
bool FileDownloader::openTarget(Job& job) {
    const QFileInfo target(job.writePath);
    job.file.reset();
    // A new file is empty. A count left over would make start() ask for a range that the file has
    // no beginning for.
    job.received = 0;
    if (!file_names::pathInside(target.absolutePath(), target.fileName())) {
        job.error = QStringLiteral("refused %1: a link stands at it").arg(job.writePath);
        return false;
    }
    // QSaveFile writes to a temporary file and gives it the target's name on commit(), so a broken
    // download leaves no partial file under that name.
    job.file = std::make_unique<QSaveFile>(job.writePath);
    if (!job.file->open(QIODevice::WriteOnly)) {
        job.error = QStringLiteral("cannot write %1: %2").arg(job.writePath, job.file->errorString());
        job.file.reset();
        return false;
    }
    return true;
}

void FileDownloader::onMetaData(Job& job) {
    const int code = job.reply->statusCode();
    // No response status to judge yet.
    if (code == 0) return;
    job.httpStatus = code;
    job.accepted = *job.httpStatus >= 200 && *job.httpStatus < 300;
    if (!job.accepted) return;
    const qint64 length = job.reply->contentLength();
    // Only 206 means that the server honoured the range; a plain 200 carries the file from its
    // first byte, which must not be appended to the part already there.
    if (job.resumeFrom > 0 && *job.httpStatus != 206) {
        // The server sends the whole file again: start the file over.
        job.file->cancelWriting();
        if (!openTarget(job)) {
            // There is no open file now, and this keeps onReadyRead() from writing to it.
            job.accepted = false;
            // Asking again would find the same in the way.
            job.retriesLeft = 0;
            job.reply->abort();
            return;
        }
        job.resumeFrom = 0;
    }
    // The length covers this response only: resumed at 1000 with 500 to come, the file should
    // reach 1500. Without a usable length it is -1, and onFinished() skips its size check.
    job.expected = length > 0 ? job.resumeFrom + length : -1;
}

void FileDownloader::onReadyRead(Job& job) {
    if (!job.accepted) {
        job.reply->readAll();  // an error page, not the file
        return;
    }
    const QByteArray data = job.reply->readAll();
    if (job.file->write(data) != data.size()) {
        // Stored before the abort, because onFinished() prefers this reason to the transfer's own
        // error text.
        job.error = QStringLiteral("cannot write %1: %2").arg(job.task.filePath(), job.file->errorString());
        job.accepted = false;
        job.reply->abort();
        return;
    }
    // Counts bytes written to the file, which makes it the offset for a later range request as
    // well.
    job.received += data.size();
    // 1.0 is kept for the moment the file has its final name.
    if (job.expected > 0) reportProgress(job, std::min(0.999, double(job.received) / double(job.expected)));
}

// Gives the worker back together with the transfer. A second call finds no reply and leaves
// _running alone. deleteLater() is needed because this runs inside one of the transfer's own
// signals.
void FileDownloader::releaseTransfer(Job& job) {
    if (job.reply) {
        job.reply->disconnect(this);
        job.reply->deleteLater();
        job.reply.clear();
        --_running;
    }
}

void FileDownloader::onFinished(Job& job) {
    HttpTransfer* reply = job.reply;
    // Takes in bytes that arrived with the end of the transfer, before they are lost with it. A
    // failed write here clears accepted and is noticed below.
    if (job.accepted && reply->bytesAvailable() > 0) onReadyRead(job);
    // Read before releaseTransfer() lets go of the reply.
    const bool failed = reply->failure() != HttpTransfer::Failure::None;
    const QString errorText = reply->errorString();
    releaseTransfer(job);

    // Cancel and pause come first: both abort the transfer, which would otherwise be taken for a
    // failed attempt and retried.
    if (job.canceling) {
        finish(job, TaskStatus::canceled);
    } else if (job.pausing) {
        // The file and the received count are kept, and resume() carries on from them.
        job.pausing = false;
        reportStatus(job, TaskStatus::paused);
    } else if (!job.accepted || failed) {
        failAttempt(job, job.error.isEmpty() ? errorText : job.error);
    } else if (job.expected > 0 && job.received != job.expected) {
        // A connection may close early without an error. 900 bytes of 1000 count as a failed
        // attempt, so a cut-off file is not put in place.
        failAttempt(job, QStringLiteral("incomplete: %1 of %2 bytes").arg(job.received).arg(job.expected));
    } else if (!job.file->commit()) {
        job.error = QStringLiteral("cannot write %1: %2").arg(job.task.filePath(), job.file->errorString());
        job.file.reset();
        finish(job, TaskStatus::failed);
    } else if (job.task.keepExisting && !placeWithoutReplacing(job)) {
        job.file.reset();
        // commit() has already given the data this name, so dropping the save file no longer
        // removes it.
        QFile::remove(job.writePath);
        finish(job, TaskStatus::failed);
    } else {
        job.file.reset();
        reportProgress(job, 1.0, true);
        finish(job, TaskStatus::complete);
    }
    // A worker is free now. The job may have been destroyed by finish(), so it must not be touched
    // here.
    schedule();
}

bool FileDownloader::placeWithoutReplacing(Job& job) {
    const QString folder = QFileInfo(job.task.filePath()).absolutePath();
    const std::optional<QString> name = file_names::moveToFreeName(job.writePath, folder, job.task.filename, &job.error);
    if (!name) return false;
    // The final update is built from job.task, and so carries the name that was really used.
    job.task.filename = *name;
    return true;
}

// Drops the partial file, so a retry starts from byte 0; only a pause keeps what has arrived. Ends
// the job on 404 or when no retries are left, after which the reference is no longer valid.
void FileDownloader::failAttempt(Job& job, QString error) {
    job.error = std::move(error);
    if (job.file) job.file->cancelWriting();
    job.file.reset();
    job.received = 0;
    if (job.httpStatus == 404) {
        finish(job, TaskStatus::notFound);
    } else if (job.retriesLeft > 0) {
        --job.retriesLeft;
        reportStatus(job, TaskStatus::waitingToRetry);
        // The wait doubles with each attempt: once _retryDelay after the first, twice after the
        // second, four times after the third, and at most 1024 times.
        const int doublings = std::min(job.attempt - 1, 10);
        job.retryTimer.start(_retryDelay * (1 << doublings));
    } else {
        finish(job, TaskStatus::failed);
    }
}

bool FileDownloader::pause(const QString& taskId) {
    Job* job = find(taskId);
    if (!job || !job->task.allowPause || isFinal(job->status) || job->status == TaskStatus::paused) return false;
    // A running transfer reports paused only when it has ended, through onFinished(). A job that
    // is queued or waiting to retry is taken out of line here and reports at once.
    if (job->reply) {
        job->pausing = true;
        job->reply->abort();
    } else {
        job->pending = false;
        job->retryTimer.stop();
        reportStatus(*job, TaskStatus::paused);
    }
    return true;
}

bool FileDownloader::resume(const QString& taskId) {
    Job* job = find(taskId);
    if (!job || job->status != TaskStatus::paused) return false;
    reportStatus(*job, TaskStatus::enqueued);
    // The job keeps its sequence number, so it goes ahead of jobs of equal priority that were
    // added after it.
    job->pending = true;
    schedule();
    return true;
}

bool FileDownloader::cancel(const QString& taskId) {
    Job* job = find(taskId);
    if (!job || isFinal(job->status)) return false;
    if (job->reply) {
        job->canceling = true;
        job->reply->abort();
    } else {
        // Without a transfer no signal will follow, so the job is ended directly; this covers
        // queued, paused and waiting jobs.
        finish(*job, TaskStatus::canceled);
    }
    return true;
}

void FileDownloader::reportStatus(Job& job, TaskStatus status) {
    // Recorded even when the task wants no status updates, since pause(), resume() and cancel()
    // decide by it.
    job.status = status;
    if (job.onStatus && wantsStatus(job.task.updates))
        job.onStatus(TaskStatusUpdate{job.task, status, job.httpStatus, job.error});
}

void FileDownloader::reportProgress(Job& job, double progress, bool force) {
    // Reports only ever move forward, also across retries.
    if (progress <= job.lastProgress) return;
    // After a report of 0.50, 0.505 is held back and 0.52 goes out. force skips this step only,
    // not the rule above.
    if (!force && progress - job.lastProgress < kProgressStep) return;
    job.lastProgress = progress;
    if (job.onProgress && wantsProgress(job.task.updates))
        job.onProgress(TaskProgressUpdate{job.task, progress, job.expected});
}

// Ends the job for good, whatever its state. The job is destroyed when this returns, so callers
// must not use their reference afterwards. A worker still held has to be given back by
// releaseTransfer() beforehand.
void FileDownloader::finish(Job& job, TaskStatus status) {
    job.pending = false;
    job.retryTimer.stop();
    if (job.file) job.file->cancelWriting();
    job.file.reset();
    // Take the job out first: a callback may queue new tasks or ask about
    // this one, and must find it ended.
    auto it = _jobs.find(job.task.taskId);
    std::unique_ptr<Job> owned = std::move(it->second);
    _jobs.erase(it);
    reportStatus(*owned, status);
    // Runs whatever updates the task asked for; download() and downloadBatch() depend on it to end
    // their wait.
    if (owned->onFinal) owned->onFinal(TaskStatusUpdate{owned->task, status, owned->httpStatus, owned->error});
}
