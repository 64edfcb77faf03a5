/*
 * Resolves a stored method name and its argument types against the component's reflected type,
 * then gathers the argument values for a call. targetMethod triggers the lookup, whose outcome
 * stays in _targetMethod. Resolve before SetParameterObjects, since resolving can lengthen
 * methodParams.
 */
#include "game/logic/method_serializer.h"

#include "engine/reflect/method_info.h"
#include "engine/reflect/type_builder.h"
#include "engine/reflect/type_registry.h"

namespace GameLogic {

const engine::MethodInfo* MethodSerializer::targetMethod() {
    // The result can be ignored: after a failed lookup _targetMethod is null, which tells the
    // caller the same.
    ValidateAndFixMethodInfo();
    return _targetMethod;
}

bool MethodSerializer::ValidateAndFixMethodInfo() {
    if (_hasFixedMethodInfo) return true;
    // Set before the search, so a failed attempt also counts and is not repeated on later calls.
    _hasFixedMethodInfo = true;
    _targetMethod = nullptr;

    std::vector<const engine::TypeInfo*> types;
    types.reserve(methodParams.size());
    for (const ParameterValue& parameter : methodParams) types.push_back(parameter.GetParameterType());

    const engine::Component* target = component.Get();
    if (target == nullptr) return true;
    const engine::TypeInfo* type = engine::TypeRegistry::TypeOf(*target);
    if (type == nullptr) return false;
    // The exact overload first, else the first of that name that starts with these types; an unknown
    // argument type matches neither.
    const engine::MethodInfo* method = type->FindMethod(methodName, engine::BindingFlags::Default,
                                                        std::span<const engine::TypeInfo* const>(types));
    if (method == nullptr) return false;
    const auto parameters = method->Parameters();
    // With one stored argument and a method of three, the parameters at 1 and 2 are appended; an
    // exact match adds none.
    for (std::size_t i = methodParams.size(); i < parameters.size(); ++i) {
        ParameterValue added(parameters[i].Type(), parameters[i].name);
        if (parameters[i].defaultValue) added.SetValue(*parameters[i].defaultValue);
        methodParams.push_back(std::move(added));
    }
    _targetMethod = method;
    return true;
}

void MethodSerializer::SetParameterObjects() {
    // Rebuilt from empty, so a repeated call gives one value per entry instead of piling up.
    _parameterObjects.clear();
    for (const ParameterValue& parameter : methodParams) _parameterObjects.push_back(parameter.GetValue());
}

void MethodSerializer::RegisterType(engine::TypeBuilder<MethodSerializer>& builder) {
    builder.Field("methodName", &MethodSerializer::methodName)
        .Field("methodParams", &MethodSerializer::methodParams)
        .Field("component", &MethodSerializer::component);
}

}  // namespace GameLogic
