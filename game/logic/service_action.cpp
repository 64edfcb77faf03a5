/*
 * Points an authored method call at a component found in the loaded scenes: the authored component
 * only supplies the class, and the first match replaces both target references before the call is
 * bound again.
 */
#include "game/logic/service_action.h"

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object_search.h"
#include "engine/reflect/type_info.h"
#include "engine/reflect/type_registry.h"

namespace GameLogic {

namespace {

/// The first component of that class (or a subclass) on an object active in the loaded scenes.
engine::Component* FindFirstOfType(const engine::TypeInfo& type) {
    std::vector<engine::Component*> components;
    engine::FindObjectsOfType(components);
    for (engine::Component* component : components)
        if (type.FromObject(component) != nullptr) return component;
    return nullptr;
}

}  // namespace

void ServiceAction::OnInit() {
    Action::OnInit();
    // The class is kept after the first read, so a later OnInit can search again even if
    // objComponent has become empty.
    if (_serviceType == nullptr && objComponent) _serviceType = engine::TypeRegistry::TypeOf(*objComponent);
    if (_serviceType == nullptr) return;
    engine::Component* found = FindFirstOfType(*_serviceType);
    // Both references are overwritten even when nothing is found, so the authored instance does
    // not stay behind as the target.
    objComponent = engine::Ref<engine::Component>(found);
    targetObject = engine::Ref<engine::GameObject>(found != nullptr ? found->gameObject() : nullptr);
    Bind();
}

std::string ServiceAction::info() const {
    if (const engine::Component* component = objComponent.Get()) {
        if (const engine::TypeInfo* type = engine::TypeRegistry::TypeOf(*component)) return type->FullName();
    }
    return "ServiceAction";
}

}  // namespace GameLogic
