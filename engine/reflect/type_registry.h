#pragma once
// TypeRegistry: the process-wide table of types that data may name. Registration is explicit: each
// module exposes a Register<Module>Types() function that the host calls at start-up, and nothing that
// was not registered can be reached by name. The engine's own value and object types are always
// present, under the module kEngineModule.
//
// Main thread only. Reset() (for tests) drops every registered type and restores the built-ins; every
// TypeInfo pointer taken before it is dangling afterwards.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/new_object.h"
#include "engine/core/object.h"
#include "engine/reflect/serialization_callback_receiver.h"
#include "engine/reflect/type_builder.h"
#include "engine/reflect/type_info.h"

namespace engine {

class Component;

/// Module of the built-in types; data that names a type without a module may be retried with it.
inline constexpr std::string_view kEngineModule = "engine";

class TypeRegistry {
  public:
    /// Registers a record, an engine object or a component; the kind follows from T.
    template <class T>
    static TypeBuilder<T> Register(std::string fullName, std::string module) {
        static_assert(!std::is_enum_v<T>, "use RegisterEnum for enumerations");
        constexpr TypeKind kind = std::is_base_of_v<Component, T> ? TypeKind::Component
                                  : std::is_base_of_v<Object, T>  ? TypeKind::Object
                                                                  : TypeKind::Record;
        TypeInfo* info = Add(std::move(fullName), std::move(module), kind, typeid(T));
        BindCasts<T>(*info);
        return TypeBuilder<T>(info);
    }

    /// Registers an interface: an abstract class that registered types list with Interface<I>().
    template <class I>
    static TypeBuilder<I> RegisterInterface(std::string fullName, std::string module) {
        TypeInfo* info = Add(std::move(fullName), std::move(module), TypeKind::Interface, typeid(I));
        if constexpr (std::is_base_of_v<ISerializationCallbackReceiver, I>)
            info->_receiver = [](void* p) -> ISerializationCallbackReceiver* { return static_cast<I*>(p); };
        return TypeBuilder<I>(info);
    }

    /// Registers an enumeration with its values in declaration order.
    template <class E>
    static TypeInfo& RegisterEnum(std::string fullName, std::string module, std::vector<EnumEntry> values) {
        static_assert(std::is_enum_v<E>, "RegisterEnum needs an enumeration type");
        TypeInfo* info = Add(std::move(fullName), std::move(module), TypeKind::Enum, typeid(E));
        info->_enumValues = std::move(values);
        return *info;
    }

    /// Registers an open generic with `arity` parameters; closures register with GenericOf().
    static TypeInfo& RegisterGenericDefinition(std::string fullName, std::string module, std::size_t arity);

    /// By full name, "full name, module", or a qualified name with further comma-separated parts
    /// (which are ignored). Null when no registered type fits; the caller logs.
    static const TypeInfo* Find(std::string_view name);
    template <class T>
    static const TypeInfo* FindFor() {
        return FindFor(typeid(T));
    }
    static const TypeInfo* FindFor(std::type_index type);
    /// The registered type of an object's dynamic type; null when that exact type is not registered.
    static const TypeInfo* TypeOf(const Object& object);

    /// Every registered type, in registration order.
    static std::vector<const TypeInfo*> All();
    /// Registered types that `type` is assignable from, other than itself, in registration order.
    static std::vector<const TypeInfo*> TypesImplementing(const TypeInfo& type);
    /// The registered closure of a generic definition over these arguments, or null.
    static const TypeInfo* CloseGeneric(const TypeInfo& definition,
                                        std::span<const TypeInfo* const> arguments);

    static void Reset();

  private:
    static TypeInfo* Add(std::string fullName, std::string module, TypeKind kind,
                         std::optional<std::type_index> cppType);
    static void RegisterBuiltins();

    template <class T>
    static void BindCasts(TypeInfo& info) {
        if constexpr (std::is_base_of_v<Object, T>) {
            info._fromObject = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
            info._toObject = [](void* p) -> Object* { return static_cast<T*>(p); };
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
                info._newObject = []() -> Object* { return engine::NewObject<T>(); };
        } else if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            info._newRecord = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
        }
        if constexpr (std::is_base_of_v<ISerializationCallbackReceiver, T>)
            info._receiver = [](void* p) -> ISerializationCallbackReceiver* { return static_cast<T*>(p); };
    }
};

/// True until T is registered: registration functions that may run more than once test it first.
template <class T>
bool Unregistered() {
    return TypeRegistry::FindFor<T>() == nullptr;
}

}  // namespace engine
