#pragma once
// Writes a widget as a PNG into the build folder's test-output/screenshots,
// for review of the look; returns the file written.

#include <QString>

class QWidget;

namespace screenshot {
QString outputDir();
QString save(QWidget* widget, const QString& name);
}
