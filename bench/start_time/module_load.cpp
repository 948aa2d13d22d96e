// What the first request and the first print add: the time to load each
// module named, in a process that has the toolkit up and the client
// loaded, as the program has when the user first logs in and prints.
//   module_load DATA_FOLDER MODULE...   prints one "<ms>" per module, in
//                                       order, "-" for one the build lacks
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLibrary>
#include <cstdio>

namespace {
double loadMs(const QString& path) {
    QLibrary library(path);
    QElapsedTimer clock;
    clock.start();
    const bool loaded = library.load();
    const double ms = clock.nsecsElapsed() / 1e6;
    if (!loaded) std::fprintf(stderr, "%s\n", qPrintable(library.errorString()));
    return loaded ? ms : -1;
}
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) return 2;
    const QString data = QString::fromLocal8Bit(argv[1]);
    if (loadMs(data + QStringLiteral("/app")) < 0) return 1;
    for (int i = 2; i < argc; ++i) {
        const QString name = QString::fromLocal8Bit(argv[i]);
        const QString path = data + QStringLiteral("/") + name;
        if (!QFile::exists(data + QStringLiteral("/lib") + name + QStringLiteral(".so"))) {
            std::printf("%s-", i > 2 ? " " : "");
            continue;
        }
        const double ms = loadMs(path);
        if (ms < 0) return 1;
        std::printf("%s%.2f", i > 2 ? " " : "", ms);
    }
    std::printf("\n");
    return 0;
}
