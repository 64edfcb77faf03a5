#pragma once
// BooleanMethodInfo: a stored reference by name to a boolean query of a component: a public method
// without parameters that returns bool, or a readable bool property. The names bind through the type
// registry. The resolved query is kept with a Ref to its component and resolved again once that
// component is gone; a reference that resolves to nothing is tried again at every call.

#include <string>

#include "engine/core/object.h"

namespace engine {
class Component;
class GameObject;
class MethodInfo;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class BooleanMethodInfo {
  public:
    engine::Ref<engine::GameObject> gameObject;
    /// The full registered name of a component type on gameObject.
    std::string componentName;
    std::string methodName;

    /// The query's answer; false when anything is missing. errorContext is for diagnostics only.
    bool Invoke(const std::string& errorContext = {});
    /// Resolves the query; false when it cannot be.
    bool GetDelegate(const std::string& errorContext = {});
    /// How many times the query was resolved by name.
    int lookUpCount() const { return _lookUps; }

    static void RegisterType(engine::TypeBuilder<BooleanMethodInfo>& builder);

  private:
    const engine::MethodInfo* _method = nullptr;
    engine::Ref<engine::Component> _target;
    int _lookUps = 0;
};

}  // namespace GameLogic
