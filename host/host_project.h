#pragma once
// The project settings the host starts the client with: where the client
// library and its assets are, and the entry arguments.

#include <QString>
#include <QStringList>

struct HostProject {
    QString dataDir;        // the folder "data" beside the program
    QString assetsDir;      // the client's assets inside it
    QString clientLibrary;  // the client library inside it, without suffix
    QString printModule;    // the print module inside it, without suffix
    QStringList entryArguments;

    // `programDir` is the program's own folder: the working directory
    // never decides where the client is loaded from.
    static HostProject forProgramDir(const QString& programDir, QStringList entryArguments);
};

// The arguments after the program path, in order. The platform hands them
// over in the locale's encoding, which is UTF-8 here.
QStringList EntryArgumentsFromArgv(int argc, const char* const* argv);
