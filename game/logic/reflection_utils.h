#pragma once
// ReflectionUtils: readable names of registered types and methods, as the authoring tool lists them in
// a method-call node's menu.

#include <string>

namespace engine {
class MethodInfo;
class TypeInfo;
}  // namespace engine

namespace GameLogic {

class ReflectionUtils {
  public:
    /// "Float" for float, "Int" for int32, "EngineObject" for the engine's base object type, the
    /// simple name otherwise; empty for none.
    static std::string FriendlyName(const engine::TypeInfo* type);
    /// The return type's simple name, a blank, the name and the friendly parameter names:
    /// "Void Foo( Float,  Int )".
    static std::string MethodString(const engine::MethodInfo& method);
};

}  // namespace GameLogic
