// What the first print adds: the time to load the print module and the
// PDF merge module of a build, in a process that has the toolkit up and
// the client loaded, as the program has when the first print dialog opens.
//   module_load DATA_FOLDER   prints "<ms print module> <ms merge module>"
#include <QApplication>
#include <QElapsedTimer>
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
    if (argc < 2) return 2;
    const QString data = QString::fromLocal8Bit(argv[1]);
    if (loadMs(data + QStringLiteral("/app")) < 0) return 1;
    const double print = loadMs(data + QStringLiteral("/host_print"));
    const double merge = loadMs(data + QStringLiteral("/app_pdf_merge"));
    std::printf("%.2f %.2f\n", print, merge);
    return print < 0 || merge < 0;
}
