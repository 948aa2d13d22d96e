/*
 * Takes the module's table through load, symbol lookup and version check; a failed step leaves its
 * reason in `why` and nothing in _module, so the next call starts over. A table that passes is
 * kept, and later calls return it under the same lock.
 */
#include "print_module_loader.h"

PrintModuleLoader::PrintModuleLoader(QString library) {
    // A file name left unset here is what module() reports as no module.
    if (!library.isEmpty()) _library.setFileName(library);
    // Every symbol bound as it loads: a module that needs what the system
    // lacks fails here, with the reason, not at its first call.
    _library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
}

const PrintModule* PrintModuleLoader::module(QString& why) {
    const QMutexLocker lock(&_mutex);
    if (_module) return _module;
    if (_library.fileName().isEmpty()) {
        why = QStringLiteral("No print module");
        return nullptr;
    }
    if (!_library.load()) {
        why = QStringLiteral("Cannot load the print module: ") + _library.errorString();
        return nullptr;
    }
    auto entry = reinterpret_cast<PrintModuleEntry>(_library.resolve(kPrintModuleEntrySymbol));
    if (!entry) {
        why = QStringLiteral("Cannot load the print module: %1 has no %2")
                  .arg(_library.fileName(), QString::fromLatin1(kPrintModuleEntrySymbol));
        return nullptr;
    }
    const PrintModule* module = entry();
    if (!module || module->version != kPrintModuleVersion) {
        // A null table is reported as version 0.
        why = QStringLiteral("Cannot load the print module: %1 is of version %2, not %3")
                  .arg(_library.fileName())
                  .arg(module ? module->version : 0)
                  .arg(kPrintModuleVersion);
        return nullptr;
    }
    _module = module;
    return _module;
}
