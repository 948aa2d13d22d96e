#include "support/screenshot.h"
#include "support/test_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QWidget>

namespace screenshot {

QString outputDir() {
    QString base = qEnvironmentVariable("MANAGER_TEST_OUTPUT");
    if (base.isEmpty()) base = testPaths::binaryDir() + QStringLiteral("/test-output");
    const QString dir = QDir(base).filePath(QStringLiteral("screenshots"));
    QDir().mkpath(dir);
    return dir;
}

QString save(QWidget* widget, const QString& name) {
    const QString file = QDir(outputDir()).filePath(name + QStringLiteral(".png"));
    // A change just made (a mode picked, a text typed) may still wait for its
    // relayout, which the program's event loop would run before the next
    // frame; the picture shows that frame, not the stale geometry.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    widget->grab().save(file);
    return file;
}

}
