#pragma once
// How a record tab owns its controller. A reopened information dialog
// builds its tabs before the old dialog's widgets are deleted (deletion is
// deferred), so the old tab's controller may still be registered: the new
// tab removes it (the old tab holds it by QPointer and sees it go) and
// registers its own. On the way out a tab removes only its own instance.

#include "core/state/controller_registry.h"

#include <QPointer>

namespace tab_controller {
template <class T>
T* fresh() {
    registry().remove<T>();
    return registry().put<T>();
}

template <class T>
void release(const QPointer<T>& mine) {
    if (mine && registry().find<T>() == mine) registry().remove<T>();
}
}
