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
#include <memory>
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

// A share of a controller held in shares (controller_registry.h) by the view
// that put it. When the view goes, the registry's share is dropped if it is
// still this one; the controller itself goes with the last share, which a
// view opened from this one may still hold.
template <class T>
class OwnedShare {
public:
    explicit OwnedShare(std::shared_ptr<T> share) : _share(std::move(share)) {}
    OwnedShare(OwnedShare&& other) noexcept = default;
    OwnedShare(const OwnedShare&) = delete;
    OwnedShare& operator=(const OwnedShare&) = delete;
    OwnedShare& operator=(OwnedShare&&) = delete;
    ~OwnedShare() {
        if (_share) ControllerRegistry::instance().removeIfRegistered<T>(_share.get());
    }

    T* get() const { return _share.get(); }
    T* operator->() const { return _share.get(); }
    const std::shared_ptr<T>& share() const { return _share; }

private:
    std::shared_ptr<T> _share;
};

// The shared controller of a view that puts it: a fresh one (it replaces one
// of the type still registered, whose holders keep their shares), with the
// registry's share and the view's.
template <class T>
OwnedShare<T> putOwnedShared() {
    ControllerRegistry::instance().remove<T>();
    return OwnedShare<T>(ControllerRegistry::instance().putShared<T>());
}
