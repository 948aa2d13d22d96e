#pragma once
// The handle through which a page or dialog holds its controller, handed to
// it by whoever builds it:
// - a page table or route, from the page's binding (router.h);
// - an opener, a fresh controller of the dialog's own (`fresh`), which goes
//   with the dialog;
// - an opener, a fresh controller held in shares (`freshShared`), for a tab
//   whose controller a dialog opened from it takes a share of
//   (ControllerRegistry::findShared): it lives while either holds it.
// When its holder goes, the handle removes the controller if it was put to
// go with it, and only while it is still the one registered, so a view going
// away never takes its successor's controller with it. A view's handle is a
// member, so the removal comes after the view's own destructor has run.
//
// Built from a bare pointer the handle never removes anything: the
// controller belongs to someone else (the home window, a test).

#include "core/state/controller_registry.h"
#include "core/state/router.h"

#include <QPointer>
#include <QtGlobal>
#include <memory>
#include <utility>

template <class T>
class BoundController {
public:
    BoundController(T* controller) : _controller(controller) {}  // NOLINT: implicit on purpose
    // Puts the controller through `binding`, which also says whether it goes with the view.
    explicit BoundController(const RouteBinding& binding)
        : _controller(static_cast<T*>(binding.put())), _afterPage(binding.afterPage) {
        Q_ASSERT(binding.controller == typeid(T));
    }
    // One still registered belongs to a view on its way out (Qt deletes
    // widgets later), whose controller must not be handed on: it goes first;
    // its holders keep their shares.
    static BoundController fresh() {
        registry().remove<T>();
        return BoundController(registry().put<T>(), AfterPage::remove);
    }
    static BoundController freshShared() {
        registry().remove<T>();
        return BoundController(registry().putShared<T>());
    }

    BoundController(BoundController&& other) noexcept
        : _controller(other._controller), _afterPage(std::exchange(other._afterPage, AfterPage::keep)),
          _share(std::move(other._share)) {}
    BoundController(const BoundController&) = delete;
    BoundController& operator=(const BoundController&) = delete;
    BoundController& operator=(BoundController&&) = delete;
    ~BoundController() {
        if (_afterPage == AfterPage::remove && _controller && registry().find<T>() == _controller)
            registry().remove<T>();
    }

    T* get() const { return _controller; }
    T* operator->() const { return _controller; }
    operator T*() const { return _controller; }  // NOLINT: reads like the pointer it stands for

    // For a view that outlives the controller it was handed (the page before
    // it took it when it went): when none of the type is registered, puts one
    // and holds it as it held the first; when the one held is deleted and
    // another is registered, holds that one, someone else's. Returns whether
    // it took another.
    bool rebind() {
        if (!registry().isRegistered<T>()) {
            _controller = registry().put<T>();
            return true;
        }
        if (_controller) return false;
        _controller = registry().find<T>();
        _afterPage = AfterPage::keep;
        return true;
    }

private:
    BoundController(T* controller, AfterPage afterPage) : _controller(controller), _afterPage(afterPage) {}
    explicit BoundController(std::shared_ptr<T> share)
        : _controller(share.get()), _afterPage(AfterPage::remove), _share(std::move(share)) {}

    QPointer<T> _controller;
    AfterPage _afterPage = AfterPage::keep;
    std::shared_ptr<T> _share;  // only for a controller held in shares
};
