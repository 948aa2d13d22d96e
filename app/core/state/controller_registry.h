#pragma once
// One controller per type. `put` registers a controller, or keeps and
// returns the one already registered; `find` looks one up; `remove` runs its
// close hook and deletes it.
//
// A controller that a view hands on to another view which may outlive the
// first (a tab and the dialog opened from it) is held in shares instead:
// `putShared` gives the caller a share and keeps one for the registry,
// `findShared` hands out another, `remove` drops the registry's share. Its
// close hook runs, and it is deleted, when the last share goes.

#include "core/state/controller.h"

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

class ControllerRegistry {
public:
    static ControllerRegistry& instance();

    template <class T>
    T* put(std::function<T*()> create = [] { return new T(); }) {
        if (auto* existing = find<T>()) return existing;
        T* created = create();
        add(typeid(T), created);
        return created;
    }

    // A new controller for a dialog or page being built. One still
    // registered belongs to a view on its way out (Qt deletes widgets later),
    // whose controller must not be handed on: it goes first.
    template <class T>
    T* putFresh() {
        remove<T>();
        return put<T>();
    }

    template <class T>
    std::shared_ptr<T> putShared(std::function<T*()> create = [] { return new T(); }) {
        if (auto existing = findShared<T>()) return existing;
        if (find<T>()) return {};  // registered alone, not in shares
        std::shared_ptr<Controller> share(create(), &ControllerRegistry::release);
        addShared(typeid(T), share);
        return std::static_pointer_cast<T>(share);
    }

    // A share of the registered controller; none when it is not held in shares.
    template <class T>
    std::shared_ptr<T> findShared() const {
        return std::static_pointer_cast<T>(lookupShared(typeid(T)));
    }

    template <class T>
    T* find() const { return static_cast<T*>(lookup(typeid(T))); }

    // Removes `controller` if it is still the one registered for its type; a
    // view going away thus never takes its successor's controller with it.
    template <class T>
    bool removeIfRegistered(const T* controller) {
        return controller && find<T>() == controller && remove<T>();
    }

    template <class T>
    bool remove() { return removeType(typeid(T)); }

    template <class T>
    bool isRegistered() const { return lookup(typeid(T)) != nullptr; }

    // Removes the controller of the given type; used by route bindings,
    // which know their controller only at run time.
    bool removeType(std::type_index type);
    void add(std::type_index type, Controller* controller);
    Controller* lookup(std::type_index type) const;
    void addShared(std::type_index type, const std::shared_ptr<Controller>& controller);
    std::shared_ptr<Controller> lookupShared(std::type_index type) const;
    // Removes every controller (tests, shutdown).
    void clear();

private:
    // The last share of a shared controller went.
    static void release(Controller* controller);

    std::unordered_map<std::type_index, Controller*> _controllers;
    std::unordered_map<std::type_index, std::shared_ptr<Controller>> _shared;
};

inline ControllerRegistry& registry() { return ControllerRegistry::instance(); }
