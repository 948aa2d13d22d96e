/*
 * Asks the system's loader which file contains the function anchor() and returns that file's
 * absolute folder, or an empty string when the loader cannot tell.
 */
#include "platform/client_library_folder.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <iterator>
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {
// An address inside this library to ask the loader about.
void anchor() {}
}

QString clientLibraryFolder() {
#ifdef Q_OS_WIN
    HMODULE module = nullptr;
    wchar_t path[MAX_PATH * 4];
    // The second flag leaves the module's reference count as it was, so no FreeLibrary() is due
    // for this handle.
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&anchor), &module))
        return {};
    const DWORD length = GetModuleFileNameW(module, path, DWORD(std::size(path)));
    // A length equal to the buffer's size means that the path was cut off.
    if (length == 0 || length >= std::size(path)) return {};
    return QFileInfo(QString::fromWCharArray(path, int(length))).absolutePath();
#else
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&anchor), &info) == 0 || !info.dli_fname) return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
#endif
}
