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
    // "MemAvailable:   12345678 kB"
    while (!meminfo.atEnd()) {
        const QByteArray line = meminfo.readLine().simplified();
        if (!line.startsWith("MemAvailable:")) continue;
        const QList<QByteArray> parts = line.split(' ');
        bool ok = false;
        const qint64 kb = parts.size() >= 2 ? parts[1].toLongLong(&ok) : 0;
        return ok ? std::optional<qint64>(kb * 1024) : std::nullopt;
    }
    return std::nullopt;
#endif
}
