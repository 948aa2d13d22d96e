#include "host_window.h"

#include <QCloseEvent>
#include <QVBoxLayout>

HostWindow::HostWindow() : _view(new QWidget(this)) {
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Qt works in logical pixels, so the monitor's DPI scales both.
    setGeometry(QRect(kOrigin, kSize));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_view);
    auto* viewLayout = new QVBoxLayout(_view);
    viewLayout->setContentsMargins(0, 0, 0, 0);
}

void HostWindow::destroyWindow() {
    _destroying = true;
    close();
}

void HostWindow::closeEvent(QCloseEvent* event) {
    if (_preventClose && !_destroying) {
        event->ignore();
        if (_closeListener) _closeListener();
        return;
    }
    event->accept();
}
