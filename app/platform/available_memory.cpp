#include "platform/available_memory.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

std::optional<qint64> availableMemoryBytes() {
#ifdef Q_OS_WIN
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) return std::nullopt;
    return qint64(status.ullAvailPhys);
#else
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly)) return std::nullopt;
    // Read whole: a file of /proc tells the size 0, so atEnd() holds at
    // once and a loop on it reads nothing.
    // "MemAvailable:   12345678 kB"
    for (const QByteArray& raw : meminfo.readAll().split('\n')) {
        const QByteArray line = raw.simplified();
        if (!line.startsWith("MemAvailable:")) continue;
        const QList<QByteArray> parts = line.split(' ');
        bool ok = false;
        const qint64 kb = parts.size() >= 2 ? parts[1].toLongLong(&ok) : 0;
        return ok ? std::optional<qint64>(kb * 1024) : std::nullopt;
    }
    return std::nullopt;
#endif
}
