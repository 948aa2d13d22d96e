#pragma once
// The background downloader: queues download tasks, runs a few at a time,
// retries failed attempts, and reports status and progress on the thread
// it lives on (the UI thread). Each file is written under a temporary name
// in its target folder and takes its final name only once it is complete,
// so a reader never sees half a file under the final name. A link at the
// target is refused whenever the file is opened, on every attempt.

#include "tools/downloader/download_task.h"

#include <QCoroFwd>
#include <QObject>
#include <chrono>
#include <functional>
#include <map>
#include <memory>

class HttpClient;

class FileDownloader : public QObject {
    Q_OBJECT
public:
    using StatusCallback = std::function<void(const TaskStatusUpdate&)>;
    using ProgressCallback = std::function<void(const TaskProgressUpdate&)>;
    // Counts of the batch's tasks that have succeeded and failed so far;
    // called after each task of the batch ends.
    using BatchProgressCallback = std::function<void(int succeeded, int failed)>;

    explicit FileDownloader(QObject* parent = nullptr);
    ~FileDownloader() override;

    // The shared downloader, owned by the application object.
    static FileDownloader* instance();

    // Queues the task and returns its id. The callbacks get the updates the
    // task asks for; the final status always arrives.
    QString enqueue(DownloadTask task, StatusCallback onStatus = {}, ProgressCallback onProgress = {});
    // Queues the task; completes with its final status.
    QCoro::Task<TaskStatusUpdate> download(DownloadTask task, StatusCallback onStatus = {},
                                           ProgressCallback onProgress = {});
    // Queues every task; completes when all of them have ended.
    QCoro::Task<BatchResult> downloadBatch(QList<DownloadTask> tasks, BatchProgressCallback onBatchProgress = {},
                                           StatusCallback onStatus = {}, ProgressCallback onProgress = {});

    // Only tasks that allow pausing; the bytes so far are kept and the
    // transfer asks for the rest when resumed.
    bool pause(const QString& taskId);
    bool resume(const QString& taskId);
    bool cancel(const QString& taskId);

    void setMaxConcurrent(int count);
    // The wait before the first retry; it doubles for each one after.
    void setRetryDelay(std::chrono::milliseconds delay) { _retryDelay = delay; }
    // A transfer that receives nothing for this long fails (and is retried).
    void setTransferTimeout(std::chrono::milliseconds timeout) { _transferTimeout = timeout; }

private:
    struct Job;
    using FinalCallback = std::function<void(const TaskStatusUpdate&)>;

    QString add(DownloadTask task, StatusCallback onStatus, ProgressCallback onProgress, FinalCallback onFinal);
    void schedule();
    void start(Job& job);
    bool openTarget(Job& job);
    void onMetaData(Job& job);
    void onReadyRead(Job& job);
    void onFinished(Job& job);
    void failAttempt(Job& job, QString error);
    bool placeWithoutReplacing(Job& job);
    void reportStatus(Job& job, TaskStatus status);
    void reportProgress(Job& job, double progress, bool force = false);
    void finish(Job& job, TaskStatus status);
    void releaseTransfer(Job& job);
    Job* find(const QString& taskId) const;

    // Made by the first transfer, which loads the network module.
    HttpClient* _network = nullptr;
    std::map<QString, std::unique_ptr<Job>> _jobs;
    quint64 _nextId = 1;
    quint64 _nextSequence = 0;
    int _maxConcurrent = 4;
    int _running = 0;
    std::chrono::milliseconds _retryDelay{1000};
    std::chrono::milliseconds _transferTimeout{30000};
};
