#pragma once
// Modules of the client that load at their first use rather than with the
// client: libraries beside the client library (bin/data) whose only export
// is one entry function returning the module's table of functions. What
// they link (Qt Network, qpdf, ...) then costs nothing before the window's
// first frame.
//
// A module that cannot be loaded gives null and the reason; a later use
// tries again. A loaded module stays loaded. Safe from any thread.

#include <QString>

// The entry of module `name` (without the platform's prefix and suffix),
// or null with the reason in `why`.
using DataModuleEntry = const void* (*)();
DataModuleEntry dataModuleEntry(const char* name, const char* entrySymbol, QString& why);

// The table of functions the module's entry returns.
template <class Table>
const Table* dataModule(const char* name, const char* entrySymbol, QString& why) {
    const DataModuleEntry entry = dataModuleEntry(name, entrySymbol, why);
    return entry ? static_cast<const Table*>(entry()) : nullptr;
}
