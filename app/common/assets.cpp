/*
 * Resolves asset paths to SVG files under one root folder and renders them into pixmaps kept in
 * Qt's global pixmap cache. Lookups go through filePath(), whose empty result means "no such
 * asset"; pixmap(), icon() and menuIcon() turn it into a null pixmap, a null icon and the neutral
 * menu picture. The root is shared by all callers and read on each lookup.
 */
#include "common/assets.h"

#include "platform/host.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QRegularExpression>
#include <QSvgRenderer>

namespace {
QString gRoot;
}

namespace Assets {

void setRoot(const QString& dataDir) { gRoot = dataDir; }

// A folder given to setRoot() wins over the host's; with neither, the result is empty.
QString root() {
    if (!gRoot.isEmpty()) return gRoot;
    if (HostContext* context = Host::context()) return context->dataDir;
    return {};
}

QString filePath(const QString& assetPath) {
    if (assetPath.isEmpty()) return {};
    const QFileInfo info(assetPath);
    // The given extension is dropped: "assets/images/x.png" looks for "assets/images/x.svg" under
    // the root. Only the last suffix goes, so "a.b.png" looks for "a.b.svg".
    const QString svg = QDir(root()).filePath(info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".svg"));
    return QFileInfo::exists(svg) ? svg : QString();
}

bool exists(const QString& assetPath) { return !filePath(assetPath).isEmpty(); }

QPixmap pixmap(const QString& assetPath, QSize logicalSize, qreal dpr) {
    const QString file = filePath(assetPath);
    if (file.isEmpty() || logicalSize.isEmpty()) return {};
    // A 20 x 20 request at a ratio of 1.5 renders 30 x 30 pixels. The pixel size is part of the
    // key, so a new size is drawn from the SVG instead of stretched.
    const QSize pixels = (QSizeF(logicalSize) * dpr).toSize();
    const QString key = QStringLiteral("asset:%1:%2x%3").arg(file).arg(pixels.width()).arg(pixels.height());
    QPixmap out;
    if (QPixmapCache::find(key, &out)) return out;
    QSvgRenderer renderer(file);
    if (!renderer.isValid()) return {};
    out = QPixmap(pixels);
    out.fill(Qt::transparent);
    {
        QPainter painter(&out);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    // Set after painting, because the rectangle above is in device pixels; set earlier, the ratio
    // would scale it a second time.
    out.setDevicePixelRatio(dpr);
    QPixmapCache::insert(key, out);
    return out;
}

QIcon icon(const QString& assetPath) {
    const QString file = filePath(assetPath);
    return file.isEmpty() ? QIcon() : QIcon(file);
}

QString menuIconPath(const QString& label, bool selected) {
    return QStringLiteral("assets/images/%1%2.png").arg(label, selected ? QStringLiteral("_select") : QStringLiteral("_unselect"));
}

QString menuIcon(const QString& label, bool selected) {
    // The label comes from the service's menu: a name of our pictures, never
    // a way out of their folder.
    static const QRegularExpression name(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]+")));
    const QString path = menuIconPath(label, selected);
    return name.match(label).hasMatch() && exists(path) ? path : QString::fromLatin1(kMenuDefaultIcon);
}

}
