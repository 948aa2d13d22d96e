/*
 * Splits a wide command line and converts what follows the program path to UTF-8.
 */
#include "entry_arguments.h"

#include "utf16.h"

#include <windows.h>
#include <shellapi.h>

std::vector<std::string> EntryArgumentsFromCommandLine(const wchar_t* commandLine) {
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(commandLine, &count);
    if (!argv) return arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(Utf16ToUtf8(argv[i]));
    // The pointers and their strings are one block, so one call frees them all.
    LocalFree(argv);
    return arguments;
}

std::vector<std::string> GetEntryArgumentsUtf8() { return EntryArgumentsFromCommandLine(GetCommandLineW()); }
