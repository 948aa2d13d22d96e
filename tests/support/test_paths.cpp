/*
 * Each function turns one path macro, fixed at compile time, into a QString.
 */
#include "support/test_paths.h"

namespace testPaths {

QString sourceDir() { return QStringLiteral(MANAGER_SOURCE_DIR); }
QString binaryDir() { return QStringLiteral(MANAGER_BINARY_DIR); }
QString binDir() { return QStringLiteral(MANAGER_BIN_DIR); }
QString dataDir() { return QStringLiteral(MANAGER_DATA_DIR); }

}
