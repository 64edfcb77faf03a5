/*
 * Resolves a stored object, component type and method name to a boolean query and calls it. Invoke
 * reuses the cached pair and calls GetDelegate only when the method is unset or its component is
 * gone. A failed lookup, a failed call and a plain false answer all look the same to the caller.
 */
#include "game/logic/boolean_method_info.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/reflect/method_info.h"
#include "engine/reflect/type_builder.h"
#include "engine/reflect/type_registry.h"

namespace GameLogic {

bool BooleanMethodInfo::GetDelegate(const std::string&) {
    // Cleared first, so a failed attempt leaves nothing stale and the next Invoke tries again.
    _method = nullptr;
    _target = {};
    ++_lookUps;
    const engine::GameObject* object = gameObject.Get();
    if (object == nullptr) return false;
    const engine::TypeInfo* type = engine::TypeRegistry::Find(componentName);
    if (type == nullptr) return false;
    engine::Component* component = nullptr;
    for (engine::Component* candidate : object->components()) {
        // The first live component that can be seen as the named type wins, even if the object
        // holds several.
        if (candidate != nullptr && !candidate->IsDestroyRequested() &&
            type->FromObject(candidate) != nullptr) {
            component = candidate;
            break;
        }
    }
    if (component == nullptr) return false;
    const engine::MethodInfo* query = type->FindBoolQuery(methodName);
    if (query == nullptr) return false;
    _method = query;
    _target = component;
    return true;
}

bool BooleanMethodInfo::Invoke(const std::string& errorContext) {
    if (_method == nullptr || !_target) {
        if (!GetDelegate(errorContext)) return false;
    }
    const engine::InvokeResult result = _method->Invoke(_target.Get(), {});
    if (!result.ok) return false;
    const bool* answer = result.value.TryGet<bool>();
    return answer != nullptr && *answer;
}

void BooleanMethodInfo::RegisterType(engine::TypeBuilder<BooleanMethodInfo>& builder) {
    builder.Field("gameObject", &BooleanMethodInfo::gameObject)
        .Field("componentName", &BooleanMethodInfo::componentName)
        .Field("methodName", &BooleanMethodInfo::methodName);
}

}  // namespace GameLogic
