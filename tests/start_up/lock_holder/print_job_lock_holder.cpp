// Another client's print dialog, as far as the cache folder can tell: takes
// the lock file given as its argument, says "held" on its standard output
// and keeps the lock until its standard input closes (or it is killed, as a
// client that crashes).

#include <QCoreApplication>
#include <QLockFile>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) return 2;
    QLockFile lock(arguments[1]);
    if (!lock.tryLock(0)) return 1;
    std::puts("held");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
