#pragma once
// TypeInfo: what the engine knows of one registered type: its names, kind, base and interfaces,
// enumeration values, factory, designer fields and callable methods. TypeInfos live in the
// TypeRegistry and are made through its builder; a TypeInfo pointer is stable until the registry is
// reset, so it serves as a map key.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/reflect/field_type.h"
#include "engine/reflect/method_info.h"

namespace engine {

class Object;
class ISerializationCallbackReceiver;

enum class TypeKind : std::uint8_t {
    Value,  ///< built-in scalars, strings, maths types and curves
    Enum,
    Record,  ///< a plain serialisable struct or class
    Object,  ///< an engine object that is not a component (game objects, assets)
    Component,
    Interface,
    GenericDefinition,  ///< an open generic: only named, closed over arguments by registered types
};

const char* ToString(TypeKind kind);

enum class FieldFlags : std::uint32_t {
    None = 0,
    Private = 1u << 0,  ///< a private member kept in stored data (such as _keys, _values)
};
constexpr FieldFlags operator|(FieldFlags a, FieldFlags b) {
    return static_cast<FieldFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(FieldFlags set, FieldFlags flag) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}

/// One designer field: stored in scenes, data assets and JSON records, and copied by Instantiate.
struct FieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    FieldFlags flags = FieldFlags::None;
    const TypeInfo* declaringType = nullptr;
    /// The member's address inside an instance of the declaring type.
    std::function<void*(void*)> address;
    /// Marker types placed on the field for tools (how an editor draws it); the run time ignores them.
    std::vector<std::type_index> attributes;

    template <class A>
    bool HasAttribute() const {
        for (const std::type_index& attribute : attributes)
            if (attribute == typeid(A)) return true;
        return false;
    }

    /// The member typed as X, or null when X is not the member's type. `owner` points at the declaring
    /// type (use TypeInfo::FieldAddress for an instance of a derived type).
    template <class X>
    X* Get(void* owner) const {
        return type->cppType == typeid(X) ? static_cast<X*>(address(owner)) : nullptr;
    }
    template <class X>
    const X* Get(const void* owner) const {
        return Get<X>(const_cast<void*>(owner));
    }
    /// False, changing nothing, when X is not the member's type.
    template <class X>
    bool Set(void* owner, X value) const {
        X* slot = Get<X>(owner);
        if (slot == nullptr) return false;
        *slot = std::move(value);
        return true;
    }
};

struct EnumEntry {
    std::string name;
    std::int32_t value = 0;
};

class TypeInfo {
  public:
    TypeInfo(std::string fullName, std::string module, TypeKind kind, std::optional<std::type_index> cppType);
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    /// Namespace-qualified with '.', as data names it ("GameLogic.Trigger"); bare for the global namespace.
    const std::string& FullName() const { return _fullName; }
    /// The last part of the full name.
    const std::string& Name() const { return _name; }
    const std::string& Module() const { return _module; }
    /// Full name, ", ", module.
    const std::string& QualifiedName() const { return _qualifiedName; }
    TypeKind Kind() const { return _kind; }
    bool IsEnum() const { return _kind == TypeKind::Enum; }
    bool IsObjectType() const { return _kind == TypeKind::Object || _kind == TypeKind::Component; }
    std::optional<std::type_index> CppType() const { return _cppType; }

    /// Null for a type without a registered base.
    const TypeInfo* Base() const;
    /// The interfaces this type itself declares (not its bases'), as far as they are registered.
    std::vector<const TypeInfo*> Interfaces() const;
    /// Strictly derived from `other` through the base chain.
    bool IsSubclassOf(const TypeInfo& other) const;
    /// A value of `other` can be used as this type: the same type, a subclass, or an implementer of
    /// this interface (directly or through a base).
    bool IsAssignableFrom(const TypeInfo& other) const;

    // Enumerations.
    std::span<const EnumEntry> EnumValues() const { return _enumValues; }
    std::optional<std::int32_t> EnumValueOf(std::string_view name) const;
    /// Null when no entry has the value.
    const std::string* EnumNameOf(std::int64_t value) const;

    // Generics.
    bool IsGenericDefinition() const { return _kind == TypeKind::GenericDefinition; }
    bool IsGeneric() const { return _genericDefinition != nullptr; }
    const TypeInfo* GenericDefinition() const { return _genericDefinition; }
    std::span<const TypeInfo* const> GenericArguments() const { return _genericArguments; }
    std::size_t GenericArity() const { return _genericArity; }

    // Factory.
    bool CanCreate() const { return _newObject != nullptr || _newRecord != nullptr; }
    /// A new engine object of this type made the way the engine makes objects; null for records,
    /// abstract types and types without a parameterless constructor. Components come detached.
    Object* NewObject() const;
    /// A new default record of this type; null for other kinds.
    std::shared_ptr<void> NewRecord() const;

    /// This type's part of an engine object, or null when the object is not of this type.
    void* FromObject(Object* object) const;
    const void* FromObject(const Object* object) const;
    /// The engine object an instance of this type is part of; null for records.
    Object* ToObject(void* instance) const;
    /// The instance's part seen as its base type.
    void* ToBase(void* instance) const;
    const void* ToBase(const void* instance) const;
    /// The notice receiver of an instance, or null when the type takes no notices.
    ISerializationCallbackReceiver* Receiver(void* instance) const;

    // Fields.
    /// All designer fields, base first, each in declaration order.
    std::vector<const FieldInfo*> Fields() const;
    const std::deque<FieldInfo>& DeclaredFields() const { return _fields; }
    const FieldInfo* FindField(std::string_view name) const;
    /// The address of a field of this type or a base inside an instance of this type.
    void* FieldAddress(const FieldInfo& field, void* instance) const;
    /// The named field of an instance typed as X; null when absent or of another type.
    template <class X>
    X* FieldValue(void* instance, std::string_view name) const {
        const FieldInfo* field = FindField(name);
        if (field == nullptr || field->type->cppType != typeid(X)) return nullptr;
        return static_cast<X*>(FieldAddress(*field, instance));
    }

    // Methods, in class order: this type's own in declaration order, then its bases'.
    const std::deque<MethodInfo>& DeclaredMethods() const { return _methods; }
    const std::deque<MethodInfo>& DeclaredProperties() const { return _properties; }
    std::vector<const MethodInfo*> Methods(BindingFlags flags = BindingFlags::Default) const;
    /// The method with exactly these parameter types; else the first by name whose leading parameter
    /// types are these (the caller fills the rest from the defaults). Null when none fits or a type is null.
    const MethodInfo* FindMethod(std::string_view name, BindingFlags flags,
                                 std::span<const TypeInfo* const> parameterTypes) const;
    /// The first method of that name.
    const MethodInfo* FindMethod(std::string_view name, BindingFlags flags = BindingFlags::Default) const;
    /// The overload these arguments fit best: the first that takes them all exactly, else the first
    /// that takes them with conversions and defaults.
    const MethodInfo* FindMethodForArguments(std::string_view name, std::span<const Value> arguments,
                                             BindingFlags flags = BindingFlags::Default) const;
    /// Property getter by name.
    const MethodInfo* FindProperty(std::string_view name) const;
    /// A public method of that name without parameters that returns bool, else a bool property getter.
    const MethodInfo* FindBoolQuery(std::string_view name) const;
    /// Calls the overload that fits the arguments on an engine object (null for a static method).
    InvokeResult Invoke(std::string_view method, Object* instance, std::span<const Value> arguments) const;

  private:
    friend class TypeRegistry;
    template <class T>
    friend class TypeBuilder;

    struct BaseLink {
        std::type_index type;
        void* (*upcast)(void*);
    };
    const TypeInfo* LinkedType(std::type_index type) const;
    const FieldInfo* FindDeclared(std::string_view name) const;
    void SetGeneric(const TypeInfo* definition, std::vector<const TypeInfo*> arguments);

    std::string _fullName;
    std::string _name;
    std::string _module;
    std::string _qualifiedName;
    TypeKind _kind;
    std::optional<std::type_index> _cppType;

    std::optional<BaseLink> _base;
    std::vector<BaseLink> _interfaces;
    std::vector<EnumEntry> _enumValues;

    const TypeInfo* _genericDefinition = nullptr;
    std::vector<const TypeInfo*> _genericArguments;
    std::size_t _genericArity = 0;

    Object* (*_newObject)() = nullptr;
    std::shared_ptr<void> (*_newRecord)() = nullptr;
    void* (*_fromObject)(Object*) = nullptr;
    Object* (*_toObject)(void*) = nullptr;
    ISerializationCallbackReceiver* (*_receiver)(void*) = nullptr;

    // Deques keep element addresses stable while registration adds more.
    std::deque<FieldInfo> _fields;
    std::deque<MethodInfo> _methods;
    std::deque<MethodInfo> _properties;
};

}  // namespace engine
