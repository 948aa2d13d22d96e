#pragma once
// Runs one test of this test program again in a child process whose client
// library is a link in a folder of its own, so that none of the modules the
// client loads from beside itself can be found. The child finds the
// folder's path in the environment variable `variable` (the test checks it
// to tell that it is the child) and must pass.

#include <QString>

void expectChildPassesWithoutModules(const char* variable, const QString& testName);
