#include "support/screenshot.h"
#include "support/test_paths.h"

#include <QDir>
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
    widget->grab().save(file);
    return file;
}

}
