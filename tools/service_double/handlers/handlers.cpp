/*
 * Registers the handlers of eleven areas on one double, so that a caller needs a single call to
 * install them.
 */
#include "handlers/handlers.h"

void installAllHandlers(ServiceDouble& d) {
    installSessionHandlers(d);
    installStaffHandlers(d);
    installUpdateHandlers(d);
    installHomeHandlers(d);
    installMemberHandlers(d);
    installScheduleHandlers(d);
    installWordPlanHandlers(d);
    installWordRecordHandlers(d);
    installRecordHandlers(d);
    installPrintHandlers(d);
    installSignHandlers(d);
}
