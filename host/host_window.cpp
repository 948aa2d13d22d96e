#include "host_window.h"

#include "print_channel.h"
#include "product_icon.h"

#include <QCloseEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

#ifdef Q_OS_WIN
#include "win32/theme.h"
#include <windows.h>
#endif

HostWindow::HostWindow(HostProject project, std::unique_ptr<PrintBackend> printBackend)
    : _project(std::move(project)),
      _view(new QWidget(this)),
      _printModule(_project.printModule),
      _printBackend(std::move(printBackend)) {
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Qt works in logical pixels, so the monitor's DPI scales origin and size.
    setGeometry(QRect(kOrigin, kSize));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_view);
    auto* viewLayout = new QVBoxLayout(_view);
    viewLayout->setContentsMargins(0, 0, 0, 0);
}

HostWindow::~HostWindow() {
    // The channel goes first: no call may reach a half-gone window.
    _printChannel.reset();
    delete _view;
    _view = nullptr;
}

void HostWindow::registerPlugins() {
    _plugins.add(plugin_names::kPdfRender, &_pdfRender);
    _plugins.add(plugin_names::kScreenInfo, &_screenInfo);
    _plugins.add(plugin_names::kUrlLauncher, &_urlLauncher);
    _plugins.add(plugin_names::kWindowManager, &_windowManager);
}

bool HostWindow::openClient() {
    _client.setFileName(_project.clientLibrary);
    auto entry = reinterpret_cast<AppEntry>(_client.resolve(kAppEntrySymbol));
    if (!entry) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(_client.errorString()), kClientFailure);
        return false;
    }
    registerPlugins();
    if (_printBackend) {
        _printChannel = std::make_unique<PrintChannel>(&_messenger, _printBackend);
    } else if (!_project.printModule.isEmpty()) {
        _printChannel = std::make_unique<PrintChannel>(&_messenger, [this](std::string& why) {
            QString reason;
            const PrintModule* module = _printModule.module(reason);
            why = reason.toStdString();
            return module ? std::shared_ptr<PrintBackend>(module->makeBackend()) : nullptr;
        });
    }
    _context = HostContext{&_plugins, &_messenger, _view, _project.entryArguments, _project.dataDir};
    if (entry(&_context) != 0) {
        std::fprintf(stderr, "%s\n", kClientFailure);
        return false;
    }
    return true;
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

void HostWindow::setProductIcon() {
    if (_iconSet) return;
    _iconSet = true;
    setWindowIcon(ProductIcon());
}

void HostWindow::showEvent(QShowEvent* event) {
#ifdef Q_OS_WIN
    ApplyTheme(reinterpret_cast<HWND>(winId()));
#endif
    // Decoding the icon file loads Qt's image readers, which the window's
    // first frame does not need: the icon follows one turn after the window
    // is up.
    if (!_iconSet) QTimer::singleShot(0, this, &HostWindow::setProductIcon);
    QWidget::showEvent(event);
}

#ifdef Q_OS_WIN

bool HostWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    // Qt keeps its frame light or dark only at creation; follow the user's
    // colour setting while running.
    const auto* msg = static_cast<const MSG*>(message);
    if (msg->message == WM_DWMCOLORIZATIONCOLORCHANGED || msg->message == WM_SETTINGCHANGE)
        ApplyTheme(msg->hwnd);
    return QWidget::nativeEvent(eventType, message, result);
}
#endif
