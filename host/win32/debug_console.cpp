#include "debug_console.h"

#include <windows.h>
#include <cstdio>
#include <io.h>
#include <iostream>

namespace {
void reopen(FILE* stream) {
    if (!freopen("CONOUT$", "w", stream)) {
        // Keep the stream usable: let it share the standard output's file.
        _dup2(_fileno(stdout), _fileno(stream));
    }
}
}

void AttachDebugConsole() {
    if (!AllocConsole()) return;
    reopen(stdout);
    reopen(stderr);
    // The C++ streams write through the C streams just reopened.
    std::ios::sync_with_stdio(true);
    std::cout.clear();
    std::cerr.clear();
}

void AttachParentOrDebugConsole() {
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent()) AttachDebugConsole();
}
