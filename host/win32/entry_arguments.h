#pragma once
// The program's arguments as UTF-8, read again from the wide command line.

#include <string>
#include <vector>

// The arguments after the program path, in order; one that cannot be
// converted is the empty text. Empty when the command line cannot be split.
std::vector<std::string> GetEntryArgumentsUtf8();
// The same for a given command line.
std::vector<std::string> EntryArgumentsFromCommandLine(const wchar_t* commandLine);
