/*
 * Wires the fakes into one context and attaches it to Host, whose exit handler then records the
 * code; the destructor undoes both while the members are still alive.
 */
#include "support/fake_host.h"
#include "support/test_paths.h"

#include <QVBoxLayout>

FakeHost::FakeHost() : view(std::make_unique<QWidget>()) {
    new QVBoxLayout(view.get());
    view->layout()->setContentsMargins(0, 0, 0, 0);
    view->resize(1920, 1080);
    // In the order the host registers them.
    plugins.add(plugin_names::kPdfRender, &pdfRender);
    plugins.add(plugin_names::kWindowManager, &windowManager);
    context = HostContext{&plugins, &messenger, view.get(), {}, testPaths::dataDir()};
    Host::attach(&context);
    Host::setExitHandler([this](int code) { exitCode = code; });
}

FakeHost::~FakeHost() {
    // The handler captures this, so it must not outlive the object.
    Host::setExitHandler({});
    Host::attach(nullptr);
}
