#pragma once
// The two named routes and the controller each one binds.

#include "core/state/router.h"

namespace AppPages {
inline const QString kLogin = QStringLiteral("/login");
inline const QString kHome = QStringLiteral("/home");
inline const QString kInitial = kLogin;

std::vector<Route> routes();
}
