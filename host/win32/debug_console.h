#pragma once
// Where the diagnostic texts of a GUI program go: the console of the
// parent (started from a console window), a new one under a debugger, or
// nowhere.

void AttachDebugConsole();
void AttachParentOrDebugConsole();
