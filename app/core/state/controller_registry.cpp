/*
 * Keeps two maps keyed by type: each registered controller has its pointer in _controllers, and
 * one held in shares also has the registry's share in _shared, so adding and removing must keep
 * the two in step.
 */
#include "core/state/controller_registry.h"

ControllerRegistry& ControllerRegistry::instance() {
    static ControllerRegistry registry;
    return registry;
}

// The entry is stored before onInit runs, so the hook can already find its own controller in the
// registry.
void ControllerRegistry::add(std::type_index type, Controller* controller) {
    _controllers[type] = controller;
    controller->onInit();
}

Controller* ControllerRegistry::lookup(std::type_index type) const {
    auto it = _controllers.find(type);
    return it == _controllers.end() ? nullptr : it->second;
}

void ControllerRegistry::addShared(std::type_index type, const std::shared_ptr<Controller>& controller) {
    _shared[type] = controller;
    add(type, controller.get());
}

std::shared_ptr<Controller> ControllerRegistry::lookupShared(std::type_index type) const {
    auto it = _shared.find(type);
    return it == _shared.end() ? nullptr : it->second;
}

void ControllerRegistry::release(Controller* controller) {
    controller->onClose();
    controller->deleteLater();
}

bool ControllerRegistry::removeType(std::type_index type) {
    auto it = _controllers.find(type);
    if (it == _controllers.end()) return false;
    Controller* controller = it->second;
    // Erased before the close hook runs, so the hook finds the type no longer registered.
    _controllers.erase(it);
    if (auto shared = _shared.find(type); shared != _shared.end()) {
        // Only the registry's share goes; the close hook waits for the last.
        const std::shared_ptr<Controller> share = std::move(shared->second);
        _shared.erase(shared);
        return true;
    }
    controller->onClose();
    // Deferred, so a controller may remove itself from one of its own slots.
    controller->deleteLater();
    return true;
}

// The first entry is looked up afresh on each turn, because a close hook may itself change the map
// and invalidate a kept iterator.
void ControllerRegistry::clear() {
    while (!_controllers.empty()) removeType(_controllers.begin()->first);
}
