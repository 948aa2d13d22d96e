/*
 * Works out what a download task requests and where its file goes, and sums up a batch.
 * requestUrl() builds the text that requestQUrl() parses, filePath() resolves the target, and the
 * BatchResult counts rest on each task's final status.
 */
#include "tools/downloader/download_task.h"

#include <QDir>
#include <QStandardPaths>

bool isFinal(TaskStatus status) {
    switch (status) {
    case TaskStatus::complete:
    case TaskStatus::notFound:
    case TaskStatus::failed:
    case TaskStatus::canceled:
        return true;
    // A status added to the enum counts as not final until it is listed above.
    default:
        return false;
    }
}

QString toString(TaskStatus status) {
    switch (status) {
    case TaskStatus::enqueued: return QStringLiteral("enqueued");
    case TaskStatus::running: return QStringLiteral("running");
    case TaskStatus::waitingToRetry: return QStringLiteral("waitingToRetry");
    case TaskStatus::paused: return QStringLiteral("paused");
    case TaskStatus::complete: return QStringLiteral("complete");
    case TaskStatus::notFound: return QStringLiteral("notFound");
    case TaskStatus::failed: return QStringLiteral("failed");
    case TaskStatus::canceled: return QStringLiteral("canceled");
    }
    return {};
}

QString DownloadTask::requestUrl() const {
    // A fragment never reaches the server, so parameters go before it.
    const qsizetype hash = url.indexOf(QLatin1Char('#'));
    QString base = hash < 0 ? url : url.left(hash);
    const QString fragment = hash < 0 ? QString() : url.mid(hash);
    for (const auto& [key, value] : urlQueryParameters) {
        base += base.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
        // Key and value are encoded separately, so "a&b" as a value becomes "a%26b" and cannot
        // start another parameter.
        base += QString::fromUtf8(QUrl::toPercentEncoding(key)) + QLatin1Char('=') +
                QString::fromUtf8(QUrl::toPercentEncoding(value));
    }
    return base + fragment;
}

QUrl DownloadTask::requestQUrl() const { return QUrl(requestUrl(), QUrl::TolerantMode); }

QString DownloadTask::filePath() const {
    QString folder = directory;
    if (QDir::isRelativePath(folder))
        folder = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(folder);
    return QDir(folder).filePath(filename);
}

int BatchResult::numSucceeded() const {
    int n = 0;
    for (const auto& r : results) n += r.status == TaskStatus::complete;
    return n;
}

// Whatever is not complete counts as failed, including canceled and notFound.
int BatchResult::numFailed() const { return int(results.size()) - numSucceeded(); }
