#pragma once
// FieldType: how the reflection layer handles the memory of one C++ type held in a designer field:
// its kind, and type-erased operations made from the type itself (assign, enum value, reference
// target, list items). FieldTypeOf<X>() gives the one descriptor of X.
//
// Supported: bool, int32, int64, uint32, float, double, std::string, enumerations, the maths types,
// AnimationCurve, Ref<T> to engine objects, registered plain records, and std::vector, std::array and
// std::optional of any of these. Anything else fails to compile at the registration.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/animation_curve.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

class TypeInfo;

enum class FieldKind : std::uint8_t {
    Bool,
    Int32,
    Int64,
    UInt32,
    Float,
    Double,
    String,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Color32,
    Rect,
    Bounds,
    AnimationCurve,
    Enum,
    Reference,  ///< Ref<T> to an engine object, component or asset
    Record,     ///< a registered plain struct, read and written through its own fields
    List,       ///< std::vector or std::array
    Optional,   ///< std::optional: a value that may be absent
};

const char* ToString(FieldKind kind);

/// Whether an object is of some C++ type; holds whether or not that type is registered.
using ObjectFilter = bool (*)(const Object& object);

/// The registered type of a C++ type, or null. Looked up on every use, so descriptors outlive a
/// registry reset.
const TypeInfo* FindRegisteredType(std::type_index type);

template <class X>
const TypeInfo* ResolveRegisteredType() {
    return FindRegisteredType(typeid(X));
}

struct FieldType {
    FieldKind kind;
    std::type_index cppType;
    /// Record and enumeration: their own type; Reference: the target type.
    const TypeInfo* (*type)() = nullptr;

    /// Plain values (every kind up to AnimationCurve): copies one value over another.
    void (*assign)(void* dst, const void* src) = nullptr;

    std::int64_t (*enumGet)(const void* value) = nullptr;
    void (*enumSet)(void* value, std::int64_t number) = nullptr;

    Object* (*refGet)(const void* value) = nullptr;  ///< the live target or null
    /// False, leaving the reference as it was, when the object is not of the target type.
    bool (*refSet)(void* value, Object* object) = nullptr;
    /// Whether the reference can hold the object: the target's C++ type, known even when `type` finds
    /// no registered target, so loaders can refuse another kind of asset before reading it.
    ObjectFilter refAccepts = nullptr;
    /// The target's C++ type, for error lines about an unregistered target.
    const std::type_info* refTarget = nullptr;

    /// List and Optional (an optional is a list of at most one): the item type and access.
    const FieldType* item = nullptr;
    std::size_t fixedCount = 0;  ///< the length of a std::array; 0 for growable lists
    std::size_t (*count)(const void* list) = nullptr;
    /// Growable lists and optionals only; new items are default values.
    void (*resize)(void* list, std::size_t count) = nullptr;
    /// Address of an item; null for std::vector<bool>, which stores bits (see bitGet/bitSet).
    void* (*itemAt)(void* list, std::size_t index) = nullptr;
    bool (*bitGet)(const void* list, std::size_t index) = nullptr;
    void (*bitSet)(void* list, std::size_t index, bool value) = nullptr;

    const TypeInfo* Type() const { return type != nullptr ? type() : nullptr; }
    /// Reference: the target's registered full name, else its C++ name marked unregistered.
    std::string TargetName() const;
    bool IsPlainValue() const { return assign != nullptr; }
    bool IsBitList() const { return kind == FieldKind::List && itemAt == nullptr; }
};

template <class X>
const FieldType& FieldTypeOf();

namespace field_type_detail {

template <class X>
struct ListTraits {
    static constexpr bool isVector = false, isArray = false, isOptional = false;
};
template <class E, class A>
struct ListTraits<std::vector<E, A>> {
    static constexpr bool isVector = true, isArray = false, isOptional = false;
    using Item = E;
};
template <class E, std::size_t N>
struct ListTraits<std::array<E, N>> {
    static constexpr bool isVector = false, isArray = true, isOptional = false;
    using Item = E;
    static constexpr std::size_t count = N;
};
template <class E>
struct ListTraits<std::optional<E>> {
    static constexpr bool isVector = false, isArray = false, isOptional = true;
    using Item = E;
};

template <class X>
struct RefTraits : std::false_type {};
template <class T>
struct RefTraits<Ref<T>> : std::true_type {
    using Target = T;
};

template <class X>
constexpr int PlainKindOf() {
    if constexpr (std::is_same_v<X, bool>)
        return static_cast<int>(FieldKind::Bool);
    else if constexpr (std::is_same_v<X, std::int32_t>)
        return static_cast<int>(FieldKind::Int32);
    else if constexpr (std::is_same_v<X, std::int64_t>)
        return static_cast<int>(FieldKind::Int64);
    else if constexpr (std::is_same_v<X, std::uint32_t>)
        return static_cast<int>(FieldKind::UInt32);
    else if constexpr (std::is_same_v<X, float>)
        return static_cast<int>(FieldKind::Float);
    else if constexpr (std::is_same_v<X, double>)
        return static_cast<int>(FieldKind::Double);
    else if constexpr (std::is_same_v<X, std::string>)
        return static_cast<int>(FieldKind::String);
    else if constexpr (std::is_same_v<X, engine::Vector2>)
        return static_cast<int>(FieldKind::Vector2);
    else if constexpr (std::is_same_v<X, engine::Vector3>)
        return static_cast<int>(FieldKind::Vector3);
    else if constexpr (std::is_same_v<X, engine::Vector4>)
        return static_cast<int>(FieldKind::Vector4);
    else if constexpr (std::is_same_v<X, engine::Quaternion>)
        return static_cast<int>(FieldKind::Quaternion);
    else if constexpr (std::is_same_v<X, engine::Color>)
        return static_cast<int>(FieldKind::Color);
    else if constexpr (std::is_same_v<X, engine::Color32>)
        return static_cast<int>(FieldKind::Color32);
    else if constexpr (std::is_same_v<X, engine::Rect>)
        return static_cast<int>(FieldKind::Rect);
    else if constexpr (std::is_same_v<X, engine::Bounds>)
        return static_cast<int>(FieldKind::Bounds);
    else if constexpr (std::is_same_v<X, engine::AnimationCurve>)
        return static_cast<int>(FieldKind::AnimationCurve);
    else
        return -1;
}

template <class X>
FieldType Make() {
    using List = ListTraits<X>;
    if constexpr (PlainKindOf<X>() >= 0) {
        FieldType t{static_cast<FieldKind>(PlainKindOf<X>()), typeid(X)};
        t.assign = [](void* dst, const void* src) { *static_cast<X*>(dst) = *static_cast<const X*>(src); };
        return t;
    } else if constexpr (std::is_enum_v<X>) {
        FieldType t{FieldKind::Enum, typeid(X)};
        t.type = &ResolveRegisteredType<X>;
        t.enumGet = [](const void* v) { return static_cast<std::int64_t>(*static_cast<const X*>(v)); };
        t.enumSet = [](void* v, std::int64_t n) { *static_cast<X*>(v) = static_cast<X>(n); };
        return t;
    } else if constexpr (RefTraits<X>::value) {
        using Target = typename RefTraits<X>::Target;
        static_assert(std::is_base_of_v<Object, Target>, "Ref fields must name engine object types");
        FieldType t{FieldKind::Reference, typeid(X)};
        t.type = &ResolveRegisteredType<Target>;
        t.refGet = [](const void* v) -> Object* { return static_cast<const X*>(v)->Get(); };
        t.refSet = [](void* v, Object* object) {
            auto* target = dynamic_cast<Target*>(object);
            if (object != nullptr && target == nullptr) return false;
            *static_cast<X*>(v) = X(target);
            return true;
        };
        t.refAccepts = [](const Object& object) { return IsKindOf<Target>(&object); };
        t.refTarget = &typeid(Target);
        return t;
    } else if constexpr (List::isVector || List::isArray || List::isOptional) {
        using Item = typename List::Item;
        FieldType t{List::isOptional ? FieldKind::Optional : FieldKind::List, typeid(X)};
        t.item = &FieldTypeOf<Item>();
        if constexpr (List::isOptional) {
            t.count = [](const void* v) -> std::size_t {
                return static_cast<const X*>(v)->has_value() ? 1 : 0;
            };
            t.resize = [](void* v, std::size_t n) {
                auto& o = *static_cast<X*>(v);
                if (n == 0)
                    o.reset();
                else if (!o.has_value())
                    o.emplace();
            };
            t.itemAt = [](void* v, std::size_t) -> void* { return &**static_cast<X*>(v); };
        } else {
            t.count = [](const void* v) -> std::size_t { return static_cast<const X*>(v)->size(); };
            if constexpr (List::isArray)
                t.fixedCount = List::count;
            else
                t.resize = [](void* v, std::size_t n) { static_cast<X*>(v)->resize(n); };
            if constexpr (std::is_same_v<Item, bool> && List::isVector) {
                t.bitGet = [](const void* v, std::size_t i) -> bool {
                    return (*static_cast<const X*>(v))[i];
                };
                t.bitSet = [](void* v, std::size_t i, bool b) { (*static_cast<X*>(v))[i] = b; };
            } else {
                t.itemAt = [](void* v, std::size_t i) -> void* { return &(*static_cast<X*>(v))[i]; };
            }
        }
        return t;
    } else {
        static_assert(
            std::is_class_v<X> && !std::is_base_of_v<Object, X> && std::is_default_constructible_v<X>,
            "unsupported field type: use a supported scalar, a Ref<T>, a list, or a registered plain record");
        FieldType t{FieldKind::Record, typeid(X)};
        t.type = &ResolveRegisteredType<X>;
        return t;
    }
}

}  // namespace field_type_detail

template <class X>
const FieldType& FieldTypeOf() {
    static const FieldType type = field_type_detail::Make<X>();
    return type;
}

}  // namespace engine
