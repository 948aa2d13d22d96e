// The client's entry: the host calls `manager_app_main` once its window
// exists and the plug-ins are registered; the host runs the event loop.

#include "my_app.h"
#include "platform/host.h"
#include "platform/window_manager.h"
#include "tools/print_job_claim.h"
#include "tools/storage_service.h"
#include "window_options.h"

#include <QApplication>
#include <QLayout>
#include <QWidget>

namespace {

void runApp(HostContext* context) {
    MyApp::applyLocaleAndTheme();
    auto* app = new MyApp(context->view);
    if (context->view && context->view->layout()) context->view->layout()->addWidget(app);
    app->show();
}

void main(HostContext* context) {
    // The toolkit is the host's QApplication.
    Q_ASSERT(qApp);
    WindowManager* wm = Host::windowManager();
    wm->ensureInitialized();
    StorageService::init();
    // What an earlier run left when it was killed or crashed with a print
    // dialog open; a dialog open in another window of the user stays.
    PrintJobClaim::removeUnclaimed();
    WindowOptions::prepare(*wm, [wm, context] {
        WindowOptions::showPrepared(*wm);
        runApp(context);
    });
}

}

extern "C" Q_DECL_EXPORT int manager_app_main(HostContext* context) {
    if (!context || !context->plugins) return 1;
    Host::attach(context);
    if (!Host::windowManager()) return 1;
    main(context);
    return 0;
}
