#pragma once
// Stands in for the desktop's handler of one URL scheme (xdg-open on Linux):
// QDesktopServices hands it every URL of the scheme, which it records and
// opens nowhere.

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

class DesktopHandlerStandIn : public QObject {
    Q_OBJECT
public:
    explicit DesktopHandlerStandIn(QString scheme) : _scheme(std::move(scheme)) {
        QDesktopServices::setUrlHandler(_scheme, this, "open");
    }
    ~DesktopHandlerStandIn() override { QDesktopServices::unsetUrlHandler(_scheme); }

    QList<QUrl> handed;

public slots:
    void open(const QUrl& url) { handed << url; }

private:
    QString _scheme;
};
