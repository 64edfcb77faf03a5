#pragma once
// MethodSerializer: a stored reference to a public method of a component, by name and argument types,
// with one ParameterValue per argument. It resolves once per run: by the exact parameter types, else
// by the first method of that name whose leading parameter types are the stored ones, in which case
// the further parameters join the list with their default values. An older reference so keeps
// working after the method gained parameters with defaults.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/reflect/value.h"
#include "game/logic/parameter_value.h"

namespace engine {
class MethodInfo;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class MethodSerializer {
  public:
    std::string methodName;
    /// In parameter order.
    std::vector<ParameterValue> methodParams;
    /// The call target.
    engine::Ref<engine::Component> component;

    /// The resolved method (resolving first); null when none was found or there is no component.
    const engine::MethodInfo* targetMethod();
    /// The method found by an earlier resolution, without resolving; null before it or when none fit.
    const engine::MethodInfo* resolvedMethod() const { return _targetMethod; }
    /// True when resolution was attempted before, when there is no component, or when a method was
    /// found; false when this first attempt found nothing. One attempt per run.
    bool ValidateAndFixMethodInfo();
    /// parameterObjects = the value of every entry, in order (none for no entry).
    void SetParameterObjects();
    const std::vector<engine::Value>& parameterObjects() const { return _parameterObjects; }
    int numParameters() const { return static_cast<int>(methodParams.size()); }

    static void RegisterType(engine::TypeBuilder<MethodSerializer>& builder);

  private:
    const engine::MethodInfo* _targetMethod = nullptr;
    std::vector<engine::Value> _parameterObjects;
    bool _hasFixedMethodInfo = false;
};

}  // namespace GameLogic
