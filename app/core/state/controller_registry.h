#pragma once
// One controller per type. `put` registers a controller, or keeps and
// returns the one already registered; `find` looks one up; `remove` runs its
// close hook and deletes it. Views hold their controllers through
// BoundController (bound_controller.h), which puts and removes them.
//
// A controller that a view hands on to another view which may outlive the
// first (a tab and the dialog opened from it) is held in shares instead: the
// registry keeps one share, `putShared` and `findShared` hand out others,
// `remove` drops the registry's. Its close hook runs, and it is deleted,
// when the last share goes.

#include "core/state/controller.h"

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

class Router;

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

    template <class T>
    T* find() const { return static_cast<T*>(lookup(typeid(T))); }

    // A controller held in shares: the caller's share of the one registered,
    // or of a new one; none when one is registered alone.
    template <class T>
    std::shared_ptr<T> putShared() {
        if (auto existing = findShared<T>()) return existing;
        if (find<T>()) return {};
        std::shared_ptr<Controller> share(new T(), &ControllerRegistry::release);
        addShared(typeid(T), share);
        return std::static_pointer_cast<T>(share);
    }

    // A share of the registered controller; none when it is not held in shares.
    template <class T>
    std::shared_ptr<T> findShared() const {
        return std::static_pointer_cast<T>(lookupShared(typeid(T)));
    }

    template <class T>
    bool remove() { return removeType(typeid(T)); }

    template <class T>
    bool isRegistered() const { return lookup(typeid(T)) != nullptr; }

    // Removes every controller (tests, shutdown).
    void clear();

private:
    friend class Router;  // its bindings know their controller only at run time

    bool removeType(std::type_index type);
    void add(std::type_index type, Controller* controller);
    Controller* lookup(std::type_index type) const;
    void addShared(std::type_index type, const std::shared_ptr<Controller>& controller);
    std::shared_ptr<Controller> lookupShared(std::type_index type) const;
    // The last share of a shared controller went.
    static void release(Controller* controller);

    std::unordered_map<std::type_index, Controller*> _controllers;
    std::unordered_map<std::type_index, std::shared_ptr<Controller>> _shared;
};

inline ControllerRegistry& registry() { return ControllerRegistry::instance(); }
