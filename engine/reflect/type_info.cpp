/*
 * Answers questions about a registered type and moves untyped instance pointers along its base
 * chain. Links to bases and interfaces are kept as C++ types and looked up in the registry when
 * asked for, so registration order does not matter. Most searches walk from the type itself
 * towards its root, which lets a derived type's member win over a base's of the same name. Method
 * calls by name pick an overload by how well the arguments fit, then pass to MethodInfo. Lookups
 * that find nothing return null or an empty result.
 */
#include "engine/reflect/type_info.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/reflect/type_registry.h"

namespace engine {

const char* ToString(TypeKind kind) {
    switch (kind) {
        case TypeKind::Value:
            return "value";
        case TypeKind::Enum:
            return "enumeration";
        case TypeKind::Record:
            return "record";
        case TypeKind::Object:
            return "object";
        case TypeKind::Component:
            return "component";
        case TypeKind::Interface:
            return "interface";
        case TypeKind::GenericDefinition:
            return "generic definition";
    }
    return "?";
}

TypeInfo::TypeInfo(std::string fullName, std::string module, TypeKind kind,
                   std::optional<std::type_index> cppType)
    : _fullName(std::move(fullName)), _module(std::move(module)), _kind(kind), _cppType(cppType) {
    // The short name is what follows the last dot: "NavFace.NavFaceType" gives "NavFaceType", and
    // a name without a dot is kept whole. The qualified form adds the module, as in
    // "MainMenuScreen, game".
    const auto dot = _fullName.rfind('.');
    _name = dot == std::string::npos ? _fullName : _fullName.substr(dot + 1);
    _qualifiedName = _fullName + ", " + _module;
}

const TypeInfo* TypeInfo::LinkedType(std::type_index type) const {
    return TypeRegistry::FindFor(type);
}

// Null for a type without a base and also for one whose base is not registered, so every walk up
// the chain stops at such a gap.
const TypeInfo* TypeInfo::Base() const {
    return _base ? LinkedType(_base->type) : nullptr;
}

std::vector<const TypeInfo*> TypeInfo::Interfaces() const {
    std::vector<const TypeInfo*> out;
    for (const BaseLink& link : _interfaces)
        if (const TypeInfo* type = LinkedType(link.type)) out.push_back(type);
    return out;
}

// Starts at the base, so a type is not a subclass of itself.
bool TypeInfo::IsSubclassOf(const TypeInfo& other) const {
    for (const TypeInfo* t = Base(); t != nullptr; t = t->Base())
        if (t == &other) return true;
    return false;
}

// True for the type itself, for types below it, and for types that list it as an interface
// directly or through a base.
bool TypeInfo::IsAssignableFrom(const TypeInfo& other) const {
    for (const TypeInfo* t = &other; t != nullptr; t = t->Base()) {
        if (t == this) return true;
        // Interfaces are compared by C++ type, which needs no registry lookup; a type without one
        // can match only by identity.
        if (_cppType)
            for (const BaseLink& link : t->_interfaces)
                if (link.type == *_cppType) return true;
    }
    return false;
}

std::optional<std::int32_t> TypeInfo::EnumValueOf(std::string_view name) const {
    for (const EnumEntry& entry : _enumValues)
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

// Takes 64 bits so that a value outside the 32-bit range finds nothing instead of wrapping onto a
// valid one. When two names share a value, the first listed is returned.
const std::string* TypeInfo::EnumNameOf(std::int64_t value) const {
    for (const EnumEntry& entry : _enumValues)
        if (entry.value == value) return &entry.name;
    return nullptr;
}

// Checks everything before storing anything, so a refused call leaves the type as it was. The
// number of arguments must equal the definition's arity, and none may be null.
void TypeInfo::SetGeneric(const TypeInfo* definition, std::vector<const TypeInfo*> arguments) {
    if (definition == nullptr || !definition->IsGenericDefinition() ||
        definition->GenericArity() != arguments.size()) {
        Log::Error("TypeRegistry: " + _fullName + " names a generic definition that does not fit its " +
                   std::to_string(arguments.size()) + " arguments");
        return;
    }
    for (const TypeInfo* argument : arguments) {
        if (argument == nullptr) {
            Log::Error("TypeRegistry: " + _fullName + " closes " + definition->FullName() +
                       " over an unregistered type");
            return;
        }
    }
    _genericDefinition = definition;
    _genericArguments = std::move(arguments);
}

Object* TypeInfo::NewObject() const {
    return _newObject != nullptr ? _newObject() : nullptr;
}

std::shared_ptr<void> TypeInfo::NewRecord() const {
    return _newRecord != nullptr ? _newRecord() : nullptr;
}

// Null for a null object or for a type with no conversion from engine objects; MethodInfo::Invoke
// reports that as a wrong type.
void* TypeInfo::FromObject(Object* object) const {
    return object != nullptr && _fromObject != nullptr ? _fromObject(object) : nullptr;
}

const void* TypeInfo::FromObject(const Object* object) const {
    return FromObject(const_cast<Object*>(object));
}

Object* TypeInfo::ToObject(void* instance) const {
    return instance != nullptr && _toObject != nullptr ? _toObject(instance) : nullptr;
}

// The result may be a different address and must be used only with the base's entry. Without a
// base link the pointer comes back unchanged.
void* TypeInfo::ToBase(void* instance) const {
    return _base ? _base->upcast(instance) : instance;
}

const void* TypeInfo::ToBase(const void* instance) const {
    return ToBase(const_cast<void*>(instance));
}

ISerializationCallbackReceiver* TypeInfo::Receiver(void* instance) const {
    return _receiver != nullptr ? _receiver(instance) : nullptr;
}

// Base fields come first, then this type's own in declaration order. A name used at two levels is
// listed twice.
std::vector<const FieldInfo*> TypeInfo::Fields() const {
    std::vector<const FieldInfo*> out;
    if (const TypeInfo* base = Base()) out = base->Fields();
    for (const FieldInfo& field : _fields) out.push_back(&field);
    return out;
}

const FieldInfo* TypeInfo::FindDeclared(std::string_view name) const {
    for (const FieldInfo& field : _fields)
        if (field.name == name) return &field;
    return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->Base())
        if (const FieldInfo* field = t->FindDeclared(name)) return field;
    return nullptr;
}

// The instance must be of this type. Pointer and type climb together, one level at a time, because
// a field's address function accepts only its declaring type.
void* TypeInfo::FieldAddress(const FieldInfo& field, void* instance) const {
    const TypeInfo* t = this;
    while (t != nullptr && t != field.declaringType) {
        instance = t->ToBase(instance);
        t = t->Base();
    }
    if (t == nullptr) {
        Log::Error("TypeRegistry: field '" + field.name + "' does not belong to " + _fullName);
        return nullptr;
    }
    return field.address(instance);
}

// Own methods come before those of the base, the reverse of Fields. Nothing is filtered by name,
// so a method registered again on a derived type appears ahead of the base's, and searches that
// take the first match rely on this.
std::vector<const MethodInfo*> TypeInfo::Methods(BindingFlags flags) const {
    std::vector<const MethodInfo*> out;
    for (const TypeInfo* t = this; t != nullptr; t = t->Base())
        for (const MethodInfo& method : t->_methods)
            if (method.Matches(flags)) out.push_back(&method);
    return out;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name, BindingFlags flags,
                                       std::span<const TypeInfo* const> parameterTypes) const {
    // A null entry means an unregistered type. Refusing it here keeps it from matching parameters
    // whose own type is null.
    for (const TypeInfo* type : parameterTypes)
        if (type == nullptr) return nullptr;
    const auto leadingMatch = [&](const MethodInfo& method) {
        const auto parameters = method.Parameters();
        if (parameters.size() < parameterTypes.size()) return false;
        for (std::size_t i = 0; i < parameterTypes.size(); ++i)
            if (parameters[i].Type() != parameterTypes[i]) return false;
        return true;
    };
    // Two passes: the exact parameter count is preferred, then a method that only begins with
    // these types. Asked for (bool), FadeInMenu(bool) wins over FadeInMenu(bool, CanvasGroup*)
    // wherever each stands in the list; if only the longer one exists, the second pass returns it.
    const auto methods = Methods(flags);
    for (const MethodInfo* method : methods)
        if (method->Name() == name && method->Parameters().size() == parameterTypes.size() &&
            leadingMatch(*method))
            return method;
    for (const MethodInfo* method : methods)
        if (method->Name() == name && leadingMatch(*method)) return method;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name, BindingFlags flags) const {
    for (const MethodInfo* method : Methods(flags))
        if (method->Name() == name) return method;
    return nullptr;
}

// The first exact fit wins at once, even over an earlier one that needs conversion. Otherwise the
// first convertible method is used, which favours the most derived type and then registration
// order.
const MethodInfo* TypeInfo::FindMethodForArguments(std::string_view name, std::span<const Value> arguments,
                                                   BindingFlags flags) const {
    const MethodInfo* converted = nullptr;
    for (const MethodInfo* method : Methods(flags)) {
        if (method->Name() != name) continue;
        const ArgumentFit fit = method->Fit(arguments);
        if (fit == ArgumentFit::Exact) return method;
        if (fit == ArgumentFit::Converted && converted == nullptr) converted = method;
    }
    return converted;
}

const MethodInfo* TypeInfo::FindProperty(std::string_view name) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->Base())
        for (const MethodInfo& property : t->_properties)
            if (property.Name() == name) return &property;
    return nullptr;
}

const MethodInfo* TypeInfo::FindBoolQuery(std::string_view name) const {
    for (const MethodInfo* method : Methods(BindingFlags::Default))
        if (method->Name() == name && method->Parameters().empty() &&
            method->GetReturnKind() == ReturnKind::Bool)
            return method;
    // Reached only when no public bool method without parameters has the name. FindProperty does
    // not look at flags, so visibility is tested here.
    const MethodInfo* property = FindProperty(name);
    return property != nullptr && property->IsPublic() && property->GetReturnKind() == ReturnKind::Bool
               ? property
               : nullptr;
}

InvokeResult TypeInfo::Invoke(std::string_view method, Object* instance,
                              std::span<const Value> arguments) const {
    const MethodInfo* target = FindMethodForArguments(method, arguments);
    if (target == nullptr) {
        // Lists the kinds of the arguments given, separated by commas, so the message shows which
        // call found no overload; no arguments give "()".
        std::string kinds;
        for (const Value& argument : arguments)
            kinds += (kinds.empty() ? "" : ", ") + std::string(ToString(argument.Kind()));
        return InvokeResult::Failure("no method " + _fullName + "." + std::string(method) + " takes (" +
                                     kinds + ")");
    }
    return target->Invoke(instance, arguments);
}

}  // namespace engine
