#pragma once
// One controller per type. `put` registers a controller, or keeps and
// returns the one already registered; `find` looks one up; `remove` runs its
// close hook and deletes it.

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
    // Removes every controller (tests, shutdown).
    void clear();

private:
    std::unordered_map<std::type_index, Controller*> _controllers;
};

inline ControllerRegistry& registry() { return ControllerRegistry::instance(); }
