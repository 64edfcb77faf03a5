#pragma once
// MethodInfo: a method that data may call by name: its parameters (name, type, default), flags and
// return kind, and an invoker made at registration from the member function pointer. Calls convert
// Value arguments to the parameter types; any failure (arity, types, null instance, an exception in
// the method) comes back as a failure result, never as an exception.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/reflect/value.h"

namespace engine {

class Object;
class TypeInfo;

/// Numbered as the stored method references of scene data number them.
enum class BindingFlags : std::uint32_t {
    None = 0,
    Instance = 4,
    Static = 8,
    Public = 16,
    NonPublic = 32,
    Default = Instance | Static | Public,
};
constexpr BindingFlags operator|(BindingFlags a, BindingFlags b) {
    return static_cast<BindingFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr BindingFlags operator&(BindingFlags a, BindingFlags b) {
    return static_cast<BindingFlags>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr bool HasAny(BindingFlags set, BindingFlags flags) {
    return (set & flags) != BindingFlags::None;
}

enum class ReturnKind : std::uint8_t { Void, Value, Bool, Routine };

struct InvokeResult {
    bool ok = false;
    Value value;        ///< the result (none for void methods and failures); a routine for routine methods
    std::string error;  ///< why the call failed

    static InvokeResult Success(Value value = {}) { return {true, std::move(value), {}}; }
    static InvokeResult Failure(std::string error) { return {false, {}, std::move(error)}; }
    explicit operator bool() const { return ok; }
};

/// How well an argument fits a parameter.
enum class ArgumentFit : std::uint8_t { No = 0, Converted = 1, Exact = 2 };

struct ParameterInfo {
    std::string name;
    /// Null resolver: the parameter takes any Value as it is.
    const TypeInfo* (*type)() = nullptr;
    std::optional<Value> defaultValue;
    ArgumentFit (*fit)(const Value& argument) = nullptr;

    /// Null for a Value parameter or an unregistered type.
    const TypeInfo* Type() const { return type != nullptr ? type() : nullptr; }
};

class MethodInfo {
  public:
    /// Receives the declaring type's instance (null for a static method) and one argument per parameter.
    using Invoker = std::function<InvokeResult(void* self, std::span<const Value> arguments)>;

    const std::string& Name() const { return _name; }
    const TypeInfo* DeclaringType() const { return _declaringType; }
    BindingFlags Flags() const { return _flags; }
    bool IsStatic() const { return HasAny(_flags, BindingFlags::Static); }
    bool IsPublic() const { return HasAny(_flags, BindingFlags::Public); }
    std::span<const ParameterInfo> Parameters() const { return _parameters; }
    ReturnKind GetReturnKind() const { return _returnKind; }
    /// Null for void, Value results and unregistered types.
    const TypeInfo* ReturnType() const { return _returnType != nullptr ? _returnType() : nullptr; }
    /// Position among the declaring type's methods.
    int Order() const { return _order; }

    /// Its static/instance flag and its visibility flag are both in `flags`.
    bool Matches(BindingFlags flags) const;
    /// Exact when every argument fits exactly and none is missing; Converted when conversions or
    /// defaults are needed; No otherwise.
    ArgumentFit Fit(std::span<const Value> arguments) const;

    /// Calls on an engine object (ignored for a static method); missing trailing arguments come from
    /// the defaults.
    InvokeResult Invoke(Object* instance, std::span<const Value> arguments) const;
    InvokeResult Invoke(Object* instance, std::initializer_list<Value> arguments) const {
        return Invoke(instance, std::span<const Value>(arguments.begin(), arguments.size()));
    }
    /// Calls on an instance given as the declaring type itself (records), or null for a static method.
    InvokeResult InvokeOn(void* self, std::span<const Value> arguments) const;

  private:
    template <class T>
    friend class TypeBuilder;

    std::string _name;
    const TypeInfo* _declaringType = nullptr;
    BindingFlags _flags = BindingFlags::Instance | BindingFlags::Public;
    std::vector<ParameterInfo> _parameters;
    ReturnKind _returnKind = ReturnKind::Void;
    const TypeInfo* (*_returnType)() = nullptr;
    int _order = 0;
    Invoker _invoker;
};

}  // namespace engine
