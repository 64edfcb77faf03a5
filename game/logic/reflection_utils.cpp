/*
 * Builds menu text for reflected types and methods: MethodString puts ReturnName's result first
 * and passes the parameters through FriendlyName, so a float shows its registered name as a result
 * but "Float" as a parameter.
 */
#include "game/logic/reflection_utils.h"

#include "engine/reflect/method_info.h"
#include "engine/reflect/type_info.h"
#include "engine/reflect/type_registry.h"

namespace GameLogic {

namespace {

/// Results that name no registered type are named by their kind.
std::string ReturnName(const engine::MethodInfo& method) {
    if (const engine::TypeInfo* type = method.ReturnType()) return type->Name();
    switch (method.GetReturnKind()) {
        case engine::ReturnKind::Void:
            return "Void";
        case engine::ReturnKind::Bool:
            return "bool";
        case engine::ReturnKind::Routine:
            return "Routine";
        case engine::ReturnKind::Value:
            break;
    }
    return "Value";
}

}  // namespace

std::string ReflectionUtils::FriendlyName(const engine::TypeInfo* type) {
    if (type == nullptr) return {};
    // The comparisons are between descriptor pointers, not names. Null has already returned, so a
    // lookup that found nothing could not match here.
    if (type == engine::TypeRegistry::FindFor<engine::Object>()) return "EngineObject";
    if (type == engine::TypeRegistry::FindFor<float>()) return "Float";
    if (type == engine::TypeRegistry::FindFor<std::int32_t>()) return "Int";
    return type->Name();
}

std::string ReflectionUtils::MethodString(const engine::MethodInfo& method) {
    std::string text = ReturnName(method) + " " + method.Name() + "(";
    const auto parameters = method.Parameters();
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        // A parameter carries a blank on both sides and the comma comes between them, which is why
        // two blanks follow a comma. With no parameters the loop is skipped and the text ends in
        // "()".
        text += " " + FriendlyName(parameters[i].Type());
        if (i + 1 < parameters.size()) text += ",";
        text += " ";
    }
    return text + ")";
}

}  // namespace GameLogic
