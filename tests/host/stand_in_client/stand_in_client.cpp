// A client library that starts and draws nothing, for the host's tests
// that need the window's channels and plug-ins but not the client.

#include "platform/host_context.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT int manager_app_main(HostContext*) { return 0; }
