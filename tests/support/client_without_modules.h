#pragma once
// Runs one test of this test program again in a child process whose client
// library is a link in a folder of its own, so that none of the modules the
// client loads from beside itself can be found. The child finds the
// folder's path in the environment variable `variable` (the test checks it
// to tell that it is the child) and must pass.

#include <QList>
#include <QString>
#include <utility>

void expectChildPassesWithoutModules(const char* variable, const QString& testName);

// The same, with files in the folder beside the client library: each a
// link named `first` to the file `second` (stand-ins for the modules).
void expectChildPassesWithModules(const char* variable, const QString& testName,
                                  const QList<std::pair<QString, QString>>& besideTheClient);
