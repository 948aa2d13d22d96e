/*
 * Downloads a print job's documents into one folder and tells the caller how the batch ended.
 * toDirectDownload() settles the folder, gives each document a local name, builds its task with
 * documentTask() and awaits the shared FileDownloader. Success is reported from the batch's
 * progress callback, failure after the await. The folder helpers keep paths in native separators,
 * and failures to find the cache folder go to the log and to the one notice function that the
 * process shares.
 */
#include "tools/download_util.h"

#include "core/base/utils/logger.h"
#include "platform/host.h"
#include "platform/url_launcher.h"
#include "tools/downloader/file_downloader.h"
#include "tools/file_names.h"
#include "tools/print_job_folder.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>
#include <memory>

namespace {
DownloadUtil::ErrorNotice& errorNotice() {
    static DownloadUtil::ErrorNotice notice;
    return notice;
}

// One of the two texts is filled: a path on success, a reason on failure. Callers test the path.
struct Folder {
    QString path;   // native separators; empty on failure
    QString error;
};

// Creates the folder when it is not there yet, so a returned path can be written to without a
// further mkpath().
Folder cacheFolder() {
    const QString path = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (path.isEmpty()) return {{}, QStringLiteral("the platform has no cache folder")};
    if (!QDir().mkpath(path)) return {{}, QStringLiteral("cannot create %1").arg(QDir::toNativeSeparators(path))};
    return {QDir::toNativeSeparators(path), {}};
}

QString withSeparator(const QString& folder) {
    return folder.endsWith(QDir::separator()) ? folder : folder + QDir::separator();
}

QString withoutSeparator(const QString& folder) {
    return folder.endsWith(QDir::separator()) ? folder.chopped(1) : folder;
}

// Wraps the texts in a LogValue list, so that the log call can take them as a single value.
LogValue listValue(const QStringList& items) {
    auto list = std::make_shared<LogValue::List>();
    for (const QString& item : items) list->emplace_back(item);
    return list;
}

}

// keepExisting stays at its default of false, so a document downloaded again under the same local
// name replaces the earlier one.
DownloadTask DownloadUtil::documentTask(const QString& url, const QString& folder, const QString& localName) {
    DownloadTask task;
    task.url = url;
    task.urlQueryParameters = {{QStringLiteral("q"), QStringLiteral("nuwnn")}};
    task.headers = {{"myHeader", "value"}};
    task.directory = folder;
    task.filename = localName;
    task.group = QStringLiteral("default");
    task.updates = DownloadUpdates::statusAndProgress;
    task.requiresWiFi = true;
    task.retries = 5;
    task.allowPause = true;
    task.priority = 5;
    task.metaData = QStringLiteral("data for me");
    task.displayName = QString();
    return task;
}

void DownloadUtil::setErrorNotice(ErrorNotice notice) { errorNotice() = std::move(notice); }

QString DownloadUtil::getDownloadDirectory(QWidget* context) {
    const Folder folder = cacheFolder();
    if (folder.path.isEmpty()) {
        const QString text = QStringLiteral("获取下载目录时出错: ") + folder.error;
        logger().error({text});
        // The log entry above is written in any case; the notice needs a widget on screen and a
        // function set through setErrorNotice().
        if (context && context->isVisible() && errorNotice()) errorNotice()(context, text);
    }
    return folder.path;
}

// A coroutine that outlives the call, so its arguments are taken by value: references to the
// caller's lists could dangle after the first suspension.
QCoro::Task<> DownloadUtil::toDirectDownload(QStringList urls, QStringList names, DownloadCallback callback,
                                             QPointer<QObject> receiver, FailureCallback onFailed, QString folder) {
    // Noted now because a receiver destroyed later leaves the same null pointer as one that was
    // not given.
    const bool hasReceiver = !receiver.isNull();
    const QString path = folder.isEmpty() ? cacheFolder().path : withoutSeparator(folder);
    logger().debug({"/////++++++selectedDirectory+++path：", path});
    if (path.isEmpty() || !QDir().mkpath(path)) co_return;
    // The loop below reads names[i] for each URL. Surplus names do no harm.
    if (names.size() < urls.size()) {
        logger().error({"/////++++++下载取消：文件名少于链接", int(names.size()), int(urls.size())});
        co_return;
    }
    logger().debug({"/////++++++开始下载++++"});

    // The merged document lives in the same folder: a source of that name
    // would be deleted together with the other sources after merging.
    file_names::LocalNames localNames({kMergedFileName});
    QStringList local;
    QList<DownloadTask> tasks;
    for (qsizetype i = 0; i < urls.size(); ++i) {
        const QString name = localNames.take(names[i]);
        // Checked for the whole list before anything is requested, so one refused name stops the
        // batch without leaving part of it downloaded.
        if (!file_names::pathInside(path, name)) {
            logger().error({"/////++++++下载取消：文件名不安全", names[i]});
            co_return;
        }
        local.append(name);
        tasks.append(documentTask(urls[i], path, name));
    }

    const qsizetype count = tasks.size();
    auto onBatchProgress = [=](int succeeded, int) {
        // Each ended task raises one of the counts by one. With three documents the calls may be
        // (1,0), (2,0), (3,0), and only the last passes; after a single failure, succeeded can
        // reach no more than 2.
        if (succeeded <= 0 || succeeded != count) return;
        const QString folder = withSeparator(path);
        QStringList paths;
        for (const QString& name : local) paths.append(folder + name);
        logger().debug({"/////++++++succeeded++文件夹：", folder, "---PathNames：", listValue(paths)});
        // Asked at the moment of the call, since the receiver may have been destroyed while the
        // downloads ran.
        if (hasReceiver && !receiver) return;
        if (callback) callback(folder, paths);
    };
    auto onStatus = [](const TaskStatusUpdate& update) {
        if (update.status == TaskStatus::failed || update.status == TaskStatus::notFound)
            logger().debug({"/////++++++下载失败：", update.task.url, update.error});
    };
    // The results keep the order of tasks, which is that of urls, so index i also finds the
    // display name in names.
    const BatchResult result = co_await FileDownloader::instance()->downloadBatch(tasks, onBatchProgress, onStatus);
    if (result.numFailed() == 0 || (hasReceiver && !receiver) || !onFailed) co_return;
    QStringList failed;
    for (qsizetype i = 0; i < result.results.size(); ++i)
        if (result.results[i].status != TaskStatus::complete) failed.append(names.value(i));
    onFailed(failed);
}

// The slashes are turned for the file URL: "C:\jobs\a" becomes "C:/jobs/a". Without a launcher, or
// with one that declines the URL, the result is false and nothing is opened.
bool DownloadUtil::openWindowsDisk(const QString& path) {
    QString slashed = path;
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    logger().debug({"/////++++++openWindowsDisk+++path：", slashed});
    const QUrl url = QUrl::fromLocalFile(slashed);
    UrlLauncher* launcher = Host::urlLauncher();
    if (!launcher || !launcher->canLaunch(url)) return false;
    return launcher->launch(url);
}

void deleteExitFile(QWidget* context, const PrintJobFolder& job) {
    // Asking for the folder also reports to the user when there is none; the job's files are then
    // left alone.
    if (DownloadUtil::getDownloadDirectory(context).isEmpty()) return;
    job.remove();
}
