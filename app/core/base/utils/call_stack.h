#pragma once
// The call stack of the running thread, as frames with file, line, class
// and function, for the logger's error records.

#include "core/base/utils/logger.h"

#include <QList>
#include <QString>

namespace logstack {

// The current call stack, innermost first: frames without file and line are
// skipped, and so are frames of the logger's own source files. At most
// `limit` frames; reading stops there.
QList<LogFrame> current(int limit);

// Class and function of a C++ function name, demangled or as
// std::source_location gives it: "void ns::Agent::asyncCall(QString, Json)"
// -> {"Agent", "asyncCall"}; a function without a class gets "{}".
struct FunctionName {
    QString className;
    QString function;
};
FunctionName splitFunctionName(const QString& name);

// True for the logger's own source files (those skipped in the stack).
bool isLoggerSource(const QString& file);

}  // namespace logstack
