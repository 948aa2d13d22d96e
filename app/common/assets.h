#pragma once
// Image assets by the path the pages name them with ("assets/images/x.png").
// Every asset is an SVG drawing of our own in bin/data/assets/images,
// stored under the same base name with the extension .svg, so it is drawn
// crisp at any scale. An unknown name gives a null pixmap.

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace Assets {
// The folder that holds "assets/"; the host's data folder by default.
void setRoot(const QString& dataDir);
QString root();
// The file behind an asset path, or empty when there is none.
QString filePath(const QString& assetPath);
bool exists(const QString& assetPath);
// Rendered at `logicalSize` for a device pixel ratio of `dpr`.
QPixmap pixmap(const QString& assetPath, QSize logicalSize, qreal dpr = 1.0);
QIcon icon(const QString& assetPath);

// The rail icon of a menu entry, named after its label; a label without a
// drawing of its own gets the neutral icon, so an entry the service adds later
// still shows a picture.
inline constexpr const char* kMenuDefaultIcon = "assets/images/menu_default.svg";
QString menuIconPath(const QString& label, bool selected);
QString menuIcon(const QString& label, bool selected);
}
