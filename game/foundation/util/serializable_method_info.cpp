#include "game/foundation/util/serializable_method_info.h"

#include <span>

#include "engine/reflect/type_info.h"

namespace {

/// The method with this name, flags and exactly these parameter types, in class order. Unlike the
/// registry's own lookup it takes no method with extra defaulted parameters: a changed signature
/// must not match.
const engine::MethodInfo* FindExact(const engine::TypeInfo& declaringType, const std::string& name,
                                    engine::BindingFlags flags,
                                    std::span<const engine::TypeInfo* const> types) {
    for (const engine::TypeInfo* type : types)
        if (type == nullptr) return nullptr;
    for (const engine::MethodInfo* method : declaringType.Methods(flags)) {
        if (method->Name() != name || method->Parameters().size() != types.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < types.size() && same; ++i)
            same = method->Parameters()[i].Type() == types[i];
        if (same) return method;
    }
    return nullptr;
}

}  // namespace

void SerializableMethodInfo::OnBeforeSerialize() {
    if (methodInfo == nullptr) return;
    // The engine notifies records innermost first, so the new SerializableTypes made here refresh
    // their bytes themselves.
    type.emplace(methodInfo->DeclaringType());
    type->OnBeforeSerialize();
    methodName = methodInfo->Name();
    using engine::BindingFlags;
    flags |=
        static_cast<std::int32_t>(methodInfo->IsPublic() ? BindingFlags::Public : BindingFlags::NonPublic);
    flags |=
        static_cast<std::int32_t>(methodInfo->IsStatic() ? BindingFlags::Static : BindingFlags::Instance);
    const auto methodParameters = methodInfo->Parameters();
    if (methodParameters.empty()) {
        parameters.reset();
        return;
    }
    parameters.emplace();
    parameters->reserve(methodParameters.size());
    for (const engine::ParameterInfo& parameter : methodParameters) {
        SerializableType& stored = parameters->emplace_back(parameter.Type());
        stored.OnBeforeSerialize();
    }
}

void SerializableMethodInfo::OnAfterDeserialize() {
    if (!type.has_value() || methodName.empty()) return;
    const engine::TypeInfo* declaringType = type->type;
    if (declaringType == nullptr) {
        // The type's own notice has logged why it was not found.
        methodInfo = nullptr;
        return;
    }
    std::vector<const engine::TypeInfo*> types;
    if (parameters.has_value())
        for (const SerializableType& parameter : *parameters) types.push_back(parameter.type);
    methodInfo = FindExact(*declaringType, methodName, static_cast<engine::BindingFlags>(flags), types);
}
