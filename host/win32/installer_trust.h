#pragma once
// Running a downloaded installer on Windows: only a file whose Authenticode
// signature Windows trusts is run, and the file is held open against writes
// from the check until its process exists, so the file that runs is the one
// that was checked.

#include <windows.h>
#include <string>

enum class InstallerTrust { trusted, unreadable, notSigned, untrusted };

class VerifiedInstaller {
public:
    // Opens the file (others may only read it) and checks its signature.
    explicit VerifiedInstaller(const std::wstring& path);
    ~VerifiedInstaller();
    VerifiedInstaller(const VerifiedInstaller&) = delete;
    VerifiedInstaller& operator=(const VerifiedInstaller&) = delete;

    InstallerTrust trust() const { return _trust; }
    // What WinVerifyTrust answered; ERROR_SUCCESS when trusted.
    LONG status() const { return _status; }
    // Starts the checked file through the shell, so that its manifest can
    // ask for elevation. False when it is not trusted or did not start.
    bool Run();

private:
    std::wstring _path;
    HANDLE _file = INVALID_HANDLE_VALUE;
    InstallerTrust _trust = InstallerTrust::unreadable;
    LONG _status = ERROR_FILE_NOT_FOUND;
};

// Checks and runs the installer at `path`; false when it was refused or
// could not be started.
bool RunTrustedInstaller(const std::wstring& path);
