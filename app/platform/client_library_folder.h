#pragma once
// The folder that holds the client library itself (bin/data beside the
// host program); the programs built with the client live there too. It is
// the same whichever program has loaded the library: the host or a test.

#include <QString>

QString clientLibraryFolder();
