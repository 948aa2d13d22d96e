// service_double [--port N]: the stand-in for the remote service on
// 127.0.0.1, for the demo and the end-to-end tests.

#include "service_double.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0 picks one)."),
                                  QStringLiteral("port"), QStringLiteral("8765"));
    parser.addOption(portOption);
    parser.process(app);

    ServiceDouble service;
    // toUShort gives 0 for text that is no number or exceeds 65535, and port 0 has the system
    // choose a free one.
    if (!service.listen(parser.value(portOption).toUShort())) {
        std::fprintf(stderr, "service_double: cannot listen on 127.0.0.1:%s\n", qPrintable(parser.value(portOption)));
        return 1;
    }
    std::printf("service_double listening on %s\n", qPrintable(service.endpoint()));
    // Output to a pipe is buffered, and exec() blocks from here on; without the flush, a parent
    // process waiting for this line to learn the port might not see it.
    std::fflush(stdout);
    return app.exec();
}
