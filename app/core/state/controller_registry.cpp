#include "core/state/controller_registry.h"

ControllerRegistry& ControllerRegistry::instance() {
    static ControllerRegistry registry;
    return registry;
}

void ControllerRegistry::add(std::type_index type, Controller* controller) {
    _controllers[type] = controller;
    controller->onInit();
}

Controller* ControllerRegistry::lookup(std::type_index type) const {
    auto it = _controllers.find(type);
    return it == _controllers.end() ? nullptr : it->second;
}

bool ControllerRegistry::removeType(std::type_index type) {
    auto it = _controllers.find(type);
    if (it == _controllers.end()) return false;
    Controller* controller = it->second;
    _controllers.erase(it);
    controller->onClose();
    // Deferred, so a controller may remove itself from one of its own slots.
    controller->deleteLater();
    return true;
}

void ControllerRegistry::clear() {
    while (!_controllers.empty()) removeType(_controllers.begin()->first);
}
