/*
 * Returns the data folder that a build-time macro supplies as a string literal.
 */
#include "service_double.h"

QString ServiceDouble::defaultDataDir() { return QStringLiteral(SERVICE_DOUBLE_DATA_DIR); }
