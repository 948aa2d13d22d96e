#pragma once
// The stateful handlers of the double, one function per area.

#include "service_double.h"

#include <string>

// A fresh session token.
std::string newToken();

// Each area's handlers; handlers.cpp calls them all.
void installSessionHandlers(ServiceDouble& d);
void installStaffHandlers(ServiceDouble& d);
void installUpdateHandlers(ServiceDouble& d);
void installHomeHandlers(ServiceDouble& d);
void installMemberHandlers(ServiceDouble& d);
void installScheduleHandlers(ServiceDouble& d);
void installWordPlanHandlers(ServiceDouble& d);
void installWordRecordHandlers(ServiceDouble& d);
void installRecordHandlers(ServiceDouble& d);
void installPrintHandlers(ServiceDouble& d);
void installSignHandlers(ServiceDouble& d);
