#include "tools/print_job_claim.h"

#include "core/base/utils/logger.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

PrintJobClaim::PrintJobClaim(PrintJobFolder folder) : _folder(std::move(folder)) {
    if (_folder.isNull()) return;
    const QString lockPath = _folder.lockPath();
    QDir().mkpath(QFileInfo(lockPath).absolutePath());
    _lock = std::make_unique<QLockFile>(lockPath);  // outside-input: beside our own job folder
    // Unheld, the dialog still works and still removes its folder; only a
    // client starting meanwhile could take the folder away.
    if (!_lock->tryLock(0)) logger().debug({"打印任务文件夹未能锁定：", lockPath});
}

PrintJobClaim::~PrintJobClaim() {
    if (_folder.isNull()) return;
    _folder.remove();
    if (_lock) _lock->unlock();
}

bool PrintJobClaim::held() const { return _lock && _lock->isLocked(); }

void PrintJobClaim::removeUnclaimed() {
    for (const PrintJobFolder& folder : PrintJobFolder::all()) {
        QLockFile lock(folder.lockPath());  // outside-input: beside our own job folder
        // A lock whose holder has died is stale: QLockFile takes it over. A
        // holder still running keeps it, however old it is, since the lock
        // file stays open in that process.
        if (!lock.tryLock(0)) continue;
        folder.remove();
    }
}
