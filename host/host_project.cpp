/*
 * Builds the client's paths by joining names onto the program's folder, without checking that they
 * exist, and turns argv into strings.
 */
#include "host_project.h"

#include <QDir>

HostProject HostProject::forProgramDir(const QString& programDir, QStringList entryArguments) {
    const QDir data(QDir(programDir).filePath(QStringLiteral("data")));
    HostProject project;
    project.dataDir = data.path();
    project.assetsDir = data.filePath(QStringLiteral("assets"));
    project.clientLibrary = data.filePath(QStringLiteral("app"));
    project.printModule = data.filePath(QStringLiteral("host_print"));
    project.entryArguments = std::move(entryArguments);
    return project;
}

QStringList EntryArgumentsFromArgv(int argc, const char* const* argv) {
    QStringList arguments;
    // Index 0 is the program path. A null entry becomes an empty string, so later arguments keep
    // their positions.
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i] ? argv[i] : "");
    return arguments;
}
