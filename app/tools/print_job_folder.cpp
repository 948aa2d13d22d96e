#include "tools/print_job_folder.h"

#include "tools/download_util.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

namespace {
const QString kJobsFolder = QStringLiteral("print_jobs");

QString jobsRoot() {
    const QString cache = DownloadUtil::getDownloadDirectory(nullptr);
    return cache.isEmpty() ? QString() : QDir(cache).filePath(kJobsFolder);
}
}

PrintJobFolder PrintJobFolder::create() {
    const QString root = jobsRoot();
    if (root.isEmpty()) return {};
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return PrintJobFolder(QDir::toNativeSeparators(QDir(root).filePath(name)) + QDir::separator());
}

QString PrintJobFolder::mergedPath() const {
    return isNull() ? QString() : _path + DownloadUtil::kMergedFileName;
}

bool PrintJobFolder::remove() const {
    if (isNull()) return false;
    const QString root = jobsRoot();
    const QFileInfo folder(QDir::cleanPath(QDir::fromNativeSeparators(_path)));
    if (root.isEmpty() || QDir::cleanPath(folder.absolutePath()) != QDir::cleanPath(QDir::fromNativeSeparators(root)))
        return false;
    if (!folder.exists()) return true;
    return QDir(folder.absoluteFilePath()).removeRecursively();
}
