#pragma once
// Modules of the client that load at their first use rather than with the
// client: libraries beside the client library (bin/data) whose only export
// is one entry function returning the module's table of functions. What
// they link (Qt Network, qpdf, ...) then costs nothing before the window's
// first frame.
//
// A module binds every symbol it uses when it loads: one that needs what
// the system lacks (built against a newer qpdf, libcups or Qt) is refused
// then, with the loader's reason, rather than ending the program with a
// "symbol lookup error" at its first call. Its entry gives the version of
// the tables it was built with ahead of its table, and a module of another
// version is refused too: its table would be read with another layout.
//
// A module that cannot be loaded gives null and the reason; a later use
// tries again. A loaded module stays loaded. Safe from any thread.

#include <QString>
#include <QtGlobal>

// What a module's entry returns.
struct DataModuleEntryTable {
    quint32 version;        // kDataModuleVersion of the module's build
    const void* functions;  // the module's own table
};

// The layout of every module's tables (PdfMergeModule, HttpModule) and of
// DataModuleEntryTable: one more whenever one of them changes.
inline constexpr quint32 kDataModuleVersion = 2;

// The entry of module `name` (without the platform's prefix and suffix),
// or null with the reason in `why`.
using DataModuleEntry = const DataModuleEntryTable* (*)();
DataModuleEntry dataModuleEntry(const char* name, const char* entrySymbol, QString& why);

// The table of functions the module's entry returns, when it is of this
// version.
const void* dataModuleTable(const char* name, const char* entrySymbol, QString& why);

template <class Table>
const Table* dataModule(const char* name, const char* entrySymbol, QString& why) {
    return static_cast<const Table*>(dataModuleTable(name, entrySymbol, why));
}
