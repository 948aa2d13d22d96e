#pragma once
// The controller a page receives from its binding (router.h). The page draws
// from it; when the page goes, the handle removes it if the binding says so,
// and only while it is still the one registered, so a page going away never
// takes its successor's controller with it. A page's handle is a member, so
// the removal comes after the page's own destructor has run.
//
// Built from a bare pointer the handle never removes anything: the
// controller belongs to someone else (the home window, a test).

#include "core/state/controller_registry.h"
#include "core/state/router.h"

#include <QPointer>
#include <utility>

template <class T>
class BoundController {
public:
    BoundController(T* controller, AfterPage afterPage) : _controller(controller), _afterPage(afterPage) {}
    BoundController(T* controller) : BoundController(controller, AfterPage::keep) {}  // NOLINT: implicit on purpose
    BoundController(BoundController&& other) noexcept
        : _controller(other._controller), _afterPage(std::exchange(other._afterPage, AfterPage::keep)) {}
    BoundController(const BoundController&) = delete;
    BoundController& operator=(const BoundController&) = delete;
    BoundController& operator=(BoundController&&) = delete;
    ~BoundController() {
        if (_afterPage == AfterPage::remove) ControllerRegistry::instance().removeIfRegistered<T>(_controller.data());
    }

    T* get() const { return _controller; }
    T* operator->() const { return _controller; }
    operator T*() const { return _controller; }  // NOLINT: reads like the pointer it stands for

    // When no controller of the type is registered (the page before this one
    // took it when it went), puts one and takes it. Returns whether it did.
    bool rebindIfNoneRegistered() {
        if (ControllerRegistry::instance().isRegistered<T>()) return false;
        _controller = ControllerRegistry::instance().put<T>();
        return true;
    }

private:
    QPointer<T> _controller;
    AfterPage _afterPage;
};

// The handle for a page built from `binding`, whose `put` returned `controller`.
template <class T>
BoundController<T> boundTo(Controller* controller, const RouteBinding& binding) {
    return BoundController<T>(static_cast<T*>(controller), binding.afterPage);
}

// The controller of a dialog that owns it: a fresh one is put now (it
// replaces one of the type still registered), and the handle, handed to the
// dialog in its Args, removes it when the dialog goes.
template <class T>
BoundController<T> putOwned() {
    return BoundController<T>(ControllerRegistry::instance().putFresh<T>(), AfterPage::remove);
}
