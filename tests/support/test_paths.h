#pragma once
// The folders of the checkout and of the build that tests read from. Only
// test_paths.cpp is compiled with them, so every other test file compiles to
// the same object in any checkout and the compiler cache can share it.

#include <QString>

namespace testPaths {

QString sourceDir();  // the checkout
QString binaryDir();  // the build folder
QString binDir();     // the programs: manager, service_double
QString dataDir();    // the client's folder: the library and its assets

}
