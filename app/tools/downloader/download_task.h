#pragma once
// What the background downloader is asked to fetch, and what it reports.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <optional>

enum class DownloadUpdates {
    none,
    status,              // status changes only
    progress,            // progress only
    statusAndProgress,
};

enum class TaskStatus {
    enqueued,        // waiting for a free worker
    running,         // bytes are arriving
    waitingToRetry,  // failed, another attempt will follow
    paused,          // stopped by `pause`, resumes with `resume`
    complete,        // the file is in place under its final name
    notFound,        // the server answered 404; not retried
    failed,          // failed for good (retries used up, refused URL, disk error)
    canceled,        // stopped by `cancel`
};

bool isFinal(TaskStatus status);
QString toString(TaskStatus status);

struct DownloadTask {
    // Chosen by the downloader when left empty.
    QString taskId;
    QString url;
    // Appended to the URL in order, "?" before the first when the URL has
    // no query yet, "&" otherwise.
    QList<QPair<QString, QString>> urlQueryParameters;
    QList<QPair<QByteArray, QByteArray>> headers;
    // An absolute folder, or one relative to the documents folder.
    QString directory;
    QString filename;
    QString group = QStringLiteral("default");
    DownloadUpdates updates = DownloadUpdates::statusAndProgress;
    // A desktop has no metered links to avoid: a wired network meets this.
    bool requiresWiFi = false;
    // Further attempts after a failed one.
    int retries = 0;
    bool allowPause = false;
    // 0 runs first, 10 last; equal priorities run in the order enqueued.
    int priority = 5;
    QString metaData;
    QString displayName;
    // For folders the user keeps files in: a file already under the name
    // stays, and the finished file takes the next free "name (2)"... at the
    // moment it is put in place; the final update carries the name used.
    // Otherwise the finished file replaces one of its name (the client's
    // own cache and update folders).
    bool keepExisting = false;

    // The URL as requested, with the query parameters added.
    QString requestUrl() const;
    // `requestUrl` parsed leniently: document URLs come as people typed the
    // file names, so blanks, non-ASCII characters and a "%" that starts no
    // escape are percent-encoded rather than refused. Invalid when even that
    // gives no URL.
    QUrl requestQUrl() const;
    // The absolute path the finished file is given.
    QString filePath() const;
};

struct TaskStatusUpdate {
    DownloadTask task;
    TaskStatus status = TaskStatus::enqueued;
    // The HTTP status of the last response, when there was one.
    std::optional<int> httpStatus;
    // Why the last attempt failed; empty otherwise.
    QString error;
};

struct TaskProgressUpdate {
    DownloadTask task;
    // 0.0 to 1.0; 1.0 only once the file is in place.
    double progress = 0.0;
    // Bytes expected in all, -1 when the server did not say.
    qint64 expectedFileSize = -1;
};

struct BatchResult {
    QList<DownloadTask> tasks;
    // The final update of each task, in the order of `tasks`.
    QList<TaskStatusUpdate> results;
    int numSucceeded() const;
    int numFailed() const;
};
