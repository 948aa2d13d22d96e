#include "platform/data_module.h"

#include "platform/client_library_folder.h"

#include <QDir>
#include <QHash>
#include <QLibrary>
#include <QMutex>

DataModuleEntry dataModuleEntry(const char* name, const char* entrySymbol, QString& why) {
    static QMutex mutex;
    static QHash<QByteArray, DataModuleEntry> loaded;
    const QMutexLocker lock(&mutex);
    const QByteArray key = QByteArray(name) + '/' + entrySymbol;
    if (const auto it = loaded.constFind(key); it != loaded.constEnd()) return *it;
    // The library stays loaded when the QLibrary goes.
    QLibrary library(QDir(clientLibraryFolder()).filePath(QString::fromLatin1(name)));
    if (!library.load()) {
        why = library.errorString();
        return nullptr;
    }
    const auto entry = reinterpret_cast<DataModuleEntry>(library.resolve(entrySymbol));
    if (!entry) {
        why = QStringLiteral("%1 has no %2").arg(library.fileName(), QString::fromLatin1(entrySymbol));
        return nullptr;
    }
    loaded.insert(key, entry);
    return entry;
}
