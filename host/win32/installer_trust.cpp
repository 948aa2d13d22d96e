/*
 * Opens a file, has WinVerifyTrust judge its signature and starts it only on a trusted verdict.
 * The constructor opens, checks and records the verdict; Run acts on that record without checking
 * again. The handle shares reading only and lives as long as the object, so the object must
 * outlast the start.
 */
#include "installer_trust.h"

#include <softpub.h>
#include <wintrust.h>
#include <shellapi.h>

namespace {
LONG verifySignature(const std::wstring& path, HANDLE file) {
    WINTRUST_FILE_INFO fileInfo{};
    fileInfo.cbStruct = sizeof fileInfo;
    fileInfo.pcwszFilePath = path.c_str();
    // The check reads through the handle already held, not through a second opening of the path.
    fileInfo.hFile = file;

    WINTRUST_DATA data{};
    data.cbStruct = sizeof data;
    data.dwUIChoice = WTD_UI_NONE;
    // A publisher whose certificate was revoked is not trusted any more.
    data.fdwRevocationChecks = WTD_REVOKE_WHOLECHAIN;
    data.dwProvFlags = WTD_REVOCATION_CHECK_CHAIN_EXCLUDE_ROOT;
    data.dwUnionChoice = WTD_CHOICE_FILE;
    data.pFile = &fileInfo;
    data.dwStateAction = WTD_STATEACTION_VERIFY;

    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    const LONG status = WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    // The verify call leaves state behind in `data`; this second call with the same structure
    // frees it, whatever the verdict, which is already saved in `status`.
    data.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    return status;
}
}

VerifiedInstaller::VerifiedInstaller(const std::wstring& path) : _path(path) {
    _file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (_file == INVALID_HANDLE_VALUE) {
        // The verdict stays `unreadable`, and the status is the Win32 error, such as 2 for a
        // missing file.
        _status = static_cast<LONG>(GetLastError());
        return;
    }
    _status = verifySignature(path, _file);
    if (_status == ERROR_SUCCESS) _trust = InstallerTrust::trusted;
    else if (_status == TRUST_E_NOSIGNATURE || _status == TRUST_E_SUBJECT_FORM_UNKNOWN)
        _trust = InstallerTrust::notSigned;
    else _trust = InstallerTrust::untrusted;
}

VerifiedInstaller::~VerifiedInstaller() {
    if (_file != INVALID_HANDLE_VALUE) CloseHandle(_file);
}

bool VerifiedInstaller::Run() {
    if (_trust != InstallerTrust::trusted) return false;
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // NOASYNC makes the call finish its work before it returns; RunTrustedInstaller closes the
    // file right after.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.lpVerb = L"open";
    info.lpFile = _path.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&info)) return false;
    // The process has its image by now; the file may be released.
    if (info.hProcess) CloseHandle(info.hProcess);
    return true;
}

bool RunTrustedInstaller(const std::wstring& path) {
    VerifiedInstaller installer(path);
    return installer.Run();
}
