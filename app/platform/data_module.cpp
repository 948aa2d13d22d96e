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
    // The library stays loaded when the QLibrary goes. Every symbol is
    // bound now: one the system lacks fails the load, not the first call.
    QLibrary library(QDir(clientLibraryFolder()).filePath(QString::fromLatin1(name)));
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library.load()) {
        why = library.errorString();
        return nullptr;
    }
    const auto entry = reinterpret_cast<DataModuleEntry>(library.resolve(entrySymbol));
    if (!entry) {
        why = QStringLiteral("%1 has no %2").arg(library.fileName(), QString::fromLatin1(entrySymbol));
        return nullptr;
    }
    const DataModuleEntryTable* table = entry();
    if (!table || table->version != kDataModuleVersion) {
        // Loaded all the same, and left so: a library cannot be unloaded
        // safely once its code may have run.
        why = QStringLiteral("%1 is of version %2, not %3")
                  .arg(library.fileName())
                  .arg(table ? table->version : 0)
                  .arg(kDataModuleVersion);
        return nullptr;
    }
    loaded.insert(key, entry);
    return entry;
}

const void* dataModuleTable(const char* name, const char* entrySymbol, QString& why) {
    const DataModuleEntry entry = dataModuleEntry(name, entrySymbol, why);
    return entry ? entry()->functions : nullptr;
}
