#pragma once
// What the staff page needs of the home window: the signed-in user's id, and
// a reload of the menu after that user changed their own role (the menu
// depends on the role). The home controller installs both when it registers
// the staff page's controller; until then there is no signed-in user.

#include <QtGlobal>
#include <functional>
#include <optional>

struct EmployeeHomeLink {
    std::function<std::optional<qint64>()> signedInUserId;
    // Reloads the menu and shows the staff page.
    std::function<void()> refreshData;
    // Reloads the menu and stays where the user is.
    std::function<void()> reloadMenu;
};

namespace EmployeeHome {
void install(EmployeeHomeLink link);
const EmployeeHomeLink& link();
}
