/*
 * Keeps one shared link, whose functions are empty until install replaces the whole link.
 */
#include "pages/employees/home_link.h"

namespace {
EmployeeHomeLink& current() {
    static EmployeeHomeLink link;
    return link;
}
}

namespace EmployeeHome {
void install(EmployeeHomeLink link) { current() = std::move(link); }
const EmployeeHomeLink& link() { return current(); }
}
