#include "pages/home/home_update_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef Q_OS_WIN
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace home_update_folder {

QString defaultBase() {
#ifdef Q_OS_WIN
    return QDir::tempPath();
#else
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
#endif
}

bool prepare(const QString& folder) {
#ifdef Q_OS_WIN
    return QDir().mkpath(folder);
#else
    const QString path = QDir::fromNativeSeparators(folder);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    const QByteArray native = QFile::encodeName(path);
    if (mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return false;
    // What stands there now is looked at through one handle: a link is not
    // followed, and the owner and mode are those of the folder itself.
    const int fd = open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    const bool ours = fstat(fd, &st) == 0 && st.st_uid == geteuid();
    // An older client made it open to others.
    const bool alone = ours && ((st.st_mode & 07777) == 0700 || fchmod(fd, 0700) == 0);
    close(fd);
    return alone;
#endif
}

}
