/*
 * Maps print jobs to paths under one root and deletes them again. A job is only its path: create()
 * picks a fresh UUID name, while all() rebuilds jobs from the folders and lock files on disk. With
 * no root, create() returns a null job, whose paths are empty and whose remove() returns false.
 */
#include "tools/print_job_folder.h"

#include "tools/download_util.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

namespace {
const QString kJobsFolder = QStringLiteral("print_jobs");
const QString kLockSuffix = QStringLiteral(".lock");

QString jobsRoot() {
    const QString cache = DownloadUtil::getDownloadDirectory(nullptr);
    return cache.isEmpty() ? QString() : QDir(cache).filePath(kJobsFolder);
}

QString folderPath(const QString& root, const QString& name) {
    return QDir::toNativeSeparators(QDir(root).filePath(name)) + QDir::separator();
}
}

PrintJobFolder PrintJobFolder::create() {
    const QString root = jobsRoot();
    if (root.isEmpty()) return {};
    return PrintJobFolder(folderPath(root, QUuid::createUuid().toString(QUuid::WithoutBraces)));
}

QList<PrintJobFolder> PrintJobFolder::all() {
    const QString root = jobsRoot();
    if (root.isEmpty()) return {};
    const QDir jobs(root);
    QStringList names = jobs.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& lock : jobs.entryList({QLatin1Char('*') + kLockSuffix}, QDir::Files)) {
        const QString name = lock.chopped(kLockSuffix.size());
        // A job with both a folder and a lock file is listed once.
        if (!name.isEmpty() && !names.contains(name)) names.append(name);
    }
    QList<PrintJobFolder> found;
    for (const QString& name : names) found.append(PrintJobFolder(folderPath(root, name)));
    return found;
}

QString PrintJobFolder::lockPath() const {
    if (isNull()) return {};
    // cleanPath drops the trailing separator, so the suffix lands beside the folder, not inside
    // it: print_jobs/abc/ gives print_jobs/abc.lock.
    return QDir::cleanPath(QDir::fromNativeSeparators(_path)) + kLockSuffix;
}

QString PrintJobFolder::mergedPath() const {
    return isNull() ? QString() : _path + DownloadUtil::kMergedFileName;
}

bool PrintJobFolder::remove() const {
    if (isNull()) return false;
    const QString root = jobsRoot();
    const QFileInfo folder(QDir::cleanPath(QDir::fromNativeSeparators(_path)));
    // The parent must be the root itself, so print_jobs or anything nested deeper is refused
    // before the recursive delete.
    if (root.isEmpty() || QDir::cleanPath(folder.absolutePath()) != QDir::cleanPath(QDir::fromNativeSeparators(root)))
        return false;
    // A folder that was never made counts as removed.
    if (!folder.exists()) return true;
    return QDir(folder.absoluteFilePath()).removeRecursively();
}
