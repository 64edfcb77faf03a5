/*
 * Turns a function pointer into a type-erased invoker and a matching parameter list. Signature
 * takes the pointer type apart, and MakeInvoker captures the pointer in a lambda that runs Call,
 * which converts the arguments into slots, calls the function and wraps its result through
 * ToValue. Convert holds the conversion rules and serves twice: with an output it fills a slot,
 * and without one, through Fit, it only reports how well a value suits. Call indexes the argument
 * span by parameter position, so the span must be at least as long as the parameter list.
 */
#pragma once
// MethodBinding: the templates that turn a member or static function pointer into a MethodInfo
// invoker, converting Value arguments to the parameter types and the result back to a Value.
// Used by TypeBuilder; game code does not include it directly.
//
// Parameter types: Value itself, bool, int32, int64, uint32, float, double, std::string(_view),
// Vector2/3/4, Quaternion, Color, AnimationCurve, enumerations, pointers and Refs to engine objects,
// std::shared_ptr<Routine>, and registered records (passed as RecordValue, their references in the
// LiveRefs form). Routine results are
// wrapped in a std::shared_ptr so that the caller can step them.

#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/reflect/field_type.h"
#include "engine/reflect/json_record.h"
#include "engine/reflect/live_refs.h"
#include "engine/reflect/method_info.h"
#include "engine/reflect/type_info.h"

namespace engine {

class Routine;

namespace method_binding {

// Left undefined on purpose of matching: a callable that fits none of the specializations, such as
// a lambda, fails to compile.
template <class F>
struct Signature;
template <class C, class R, class... P>
struct Signature<R (C::*)(P...)> {
    using Class = C;
    using Return = R;
    using Params = std::tuple<P...>;
};
// Const and noexcept are part of a function pointer's type, so each combination needs its own
// match; these inherit the plain form's aliases.
template <class C, class R, class... P>
struct Signature<R (C::*)(P...) const> : Signature<R (C::*)(P...)> {};
template <class C, class R, class... P>
struct Signature<R (C::*)(P...) noexcept> : Signature<R (C::*)(P...)> {};
template <class C, class R, class... P>
struct Signature<R (C::*)(P...) const noexcept> : Signature<R (C::*)(P...)> {};
// A void Class marks a free or static function; Call tests it to decide whether self is used.
template <class R, class... P>
struct Signature<R (*)(P...)> {
    using Class = void;
    using Return = R;
    using Params = std::tuple<P...>;
};
template <class R, class... P>
struct Signature<R (*)(P...) noexcept> : Signature<R (*)(P...)> {};

template <class X>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

/// What a pointer or Ref parameter points at.
template <class D>
struct TargetOf {
    using type = std::remove_cv_t<std::remove_pointer_t<D>>;
};
template <class T>
struct TargetOf<Ref<T>> {
    using type = T;
};

template <class D>
constexpr bool IsObjectPointer() {
    // std::is_base_of needs a complete class, so a pointed-to class must be defined, not just
    // forward declared, where this is instantiated.
    if constexpr (std::is_pointer_v<D>)
        return std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<D>>>;
    else
        return false;
}

/// The registered type a parameter or result names: pointers and Refs name their target.
template <class D>
const TypeInfo* TypeOf() {
    // A Value parameter takes anything and so names no type; a string_view reports the type of
    // std::string, since both are filled from the same kind of Value.
    if constexpr (std::is_same_v<D, Value>)
        return nullptr;
    else if constexpr (IsObjectPointer<D>() || IsRef<D>::value)
        return ResolveRegisteredType<typename TargetOf<D>::type>();
    else if constexpr (std::is_same_v<D, std::string_view>)
        return ResolveRegisteredType<std::string>();
    else
        return ResolveRegisteredType<D>();
}

/// A record type is any class that is none of the other parameter kinds.
template <class D>
constexpr bool IsRecordType() {
    // Records are found by exclusion. A class that gets its own branch in Convert must be excluded
    // here too, or ToValue would still write it as a record.
    return std::is_class_v<D> && !std::is_same_v<D, Value> && !std::is_same_v<D, std::string> &&
           !std::is_same_v<D, std::string_view> && !IsRef<D>::value &&
           !std::is_same_v<D, std::shared_ptr<Routine>> && field_type_detail::PlainKindOf<D>() < 0;
}

template <class N>
bool ToNumber(const Value& v, N& out) {
    // Bools and enum values are refused, leaving `out` untouched. The cast may round: an int64 of
    // 16777217 normally becomes 16777216 as a float.
    if (auto* i = v.TryGet<std::int32_t>())
        out = static_cast<N>(*i);
    else if (auto* l = v.TryGet<std::int64_t>())
        out = static_cast<N>(*l);
    else if (auto* f = v.TryGet<float>())
        out = static_cast<N>(*f);
    else if (auto* d = v.TryGet<double>())
        out = static_cast<N>(*d);
    else
        return false;
    return true;
}

/// Converts an argument; `fit` says how well it went (No leaves `out` empty).
template <class D>
ArgumentFit Convert(const Value& v, std::optional<D>* out) {
    // Writes only when there is an output, so probing and converting run through the same branches
    // and agree on the fit.
    const auto take = [&](ArgumentFit fit, auto&& value) {
        if (out != nullptr) out->emplace(std::forward<decltype(value)>(value));
        return fit;
    };
    constexpr ArgumentFit kExact = ArgumentFit::Exact, kConverted = ArgumentFit::Converted,
                          kNo = ArgumentFit::No;

    if constexpr (std::is_same_v<D, Value>) {
        return take(kExact, v);
    } else if constexpr (std::is_same_v<D, bool>) {
        if (auto* b = v.TryGet<bool>()) return take(kExact, *b);
        return kNo;
    } else if constexpr (std::is_same_v<D, std::int32_t>) {
        // An int64 is refused even when its number would fit, while an enum value of whatever type
        // passes by its number.
        if (auto* i = v.TryGet<std::int32_t>()) return take(kExact, *i);
        if (auto* e = v.TryGet<EnumValue>()) return take(kConverted, e->value);
        return kNo;
    } else if constexpr (std::is_same_v<D, std::int64_t>) {
        if (auto* l = v.TryGet<std::int64_t>()) return take(kExact, *l);
        if (auto* i = v.TryGet<std::int32_t>()) return take(kConverted, std::int64_t{*i});
        return kNo;
    } else if constexpr (std::is_same_v<D, std::uint32_t>) {
        std::int64_t n = 0;
        if (auto* i = v.TryGet<std::int32_t>())
            n = *i;
        else if (auto* l = v.TryGet<std::int64_t>())
            n = *l;
        else
            return kNo;
        // The number is held as int64 so that both bounds can be tested before the cast: -1 and
        // 4294967296 are refused, 4294967295 passes. Converted is the best fit this type can get.
        if (n < 0 || n > std::numeric_limits<std::uint32_t>::max()) return kNo;
        return take(kConverted, static_cast<std::uint32_t>(n));
    } else if constexpr (std::is_same_v<D, float> || std::is_same_v<D, double>) {
        // Tested before ToNumber, which would accept the same value but lose the Exact result.
        if (auto* exact = v.TryGet<D>()) return take(kExact, *exact);
        D n{};
        if (ToNumber(v, n)) return take(kConverted, n);
        return kNo;
    } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
        // A string_view slot owns no characters; it points at the string TryGet found, so the
        // argument must outlive the call.
        if (auto* s = v.TryGet<std::string>()) return take(kExact, D(*s));
        return kNo;
    } else if constexpr (std::is_same_v<D, engine::Vector2>) {
        if (auto* a = v.TryGet<engine::Vector2>()) return take(kExact, *a);
        if (auto* b = v.TryGet<engine::Vector3>()) return take(kConverted, engine::Vector2(*b));
        return kNo;
    } else if constexpr (std::is_same_v<D, engine::Vector3>) {
        if (auto* a = v.TryGet<engine::Vector3>()) return take(kExact, *a);
        if (auto* b = v.TryGet<engine::Vector2>()) return take(kConverted, engine::Vector3(*b));
        return kNo;
    } else if constexpr (std::is_same_v<D, engine::Vector4> || std::is_same_v<D, engine::Quaternion> ||
                         std::is_same_v<D, engine::Color> || std::is_same_v<D, engine::AnimationCurve>) {
        if (auto* a = v.TryGet<D>()) return take(kExact, *a);
        return kNo;
    } else if constexpr (std::is_enum_v<D>) {
        if (auto* e = v.TryGet<EnumValue>()) {
            const TypeInfo* mine = ResolveRegisteredType<D>();
            // A value that carries a type must match this enumeration, even if its number would
            // fit. One without a type passes by number as Converted; the null test below keeps it
            // from counting as Exact when this enumeration is unregistered too and both types are
            // null.
            if (e->type != nullptr && e->type != mine) return kNo;
            return take(e->type == mine && mine != nullptr ? kExact : kConverted, static_cast<D>(e->value));
        }
        if (auto* i = v.TryGet<std::int32_t>()) return take(kConverted, static_cast<D>(*i));
        return kNo;
    } else if constexpr (IsObjectPointer<D>() || IsRef<D>::value) {
        using Target = typename TargetOf<D>::type;
        if (v.IsNone()) return take(kConverted, D(nullptr));
        // Settles the kind first, so that a null from AsObject below means an empty or dead
        // reference and not a value of another kind.
        if (v.TryGet<Ref<Object>>() == nullptr) return kNo;
        Object* object = v.AsObject();
        if (object == nullptr) return take(kConverted, D(nullptr));  // a destroyed object passes as null
        // Checks the object's runtime class: a derived object still counts as Exact, an unrelated
        // one is refused.
        auto* target = dynamic_cast<Target*>(object);
        if (target == nullptr) return kNo;
        return take(kExact, D(target));
    } else if constexpr (std::is_same_v<D, std::shared_ptr<Routine>>) {
        if (v.IsNone()) return take(kConverted, D());
        if (auto* r = v.TryGet<std::shared_ptr<Routine>>()) return take(kExact, *r);
        return kNo;
    } else {
        static_assert(IsRecordType<D>() && std::is_default_constructible_v<D>, "unsupported parameter type");
        auto* record = v.TryGet<RecordValue>();
        if (record == nullptr) return kNo;
        const TypeInfo* mine = ResolveRegisteredType<D>();
        // An unregistered parameter type refuses every record. A record without a type is let
        // through and judged by its fields alone.
        if (mine == nullptr || (record->type != nullptr && !mine->IsAssignableFrom(*record->type)))
            return kNo;
        // A probe stops at the type check. The fields are read only for a real conversion, so an
        // argument that Fit accepted can still fail in Call.
        if (out != nullptr) {
            out->emplace();
            JsonReadOptions options;
            options.refs = &LiveRefs::Instance();
            options.context = "argument of type " + mine->FullName() + ": ";
            if (!ReadFields(&**out, *mine, record->fields, options)) return kNo;
        }
        return record->type == mine ? kExact : kConverted;
    }
}

template <class D>
ArgumentFit Fit(const Value& v) {
    return Convert<D>(v, nullptr);
}

template <class R>
constexpr ReturnKind ReturnKindOf() {
    using D = std::remove_cvref_t<R>;
    // A Routine returned by value and one in a shared_ptr report the same kind, because ToValue
    // wraps the first into the second.
    if constexpr (std::is_void_v<R>)
        return ReturnKind::Void;
    else if constexpr (std::is_same_v<D, bool>)
        return ReturnKind::Bool;
    else if constexpr (std::is_same_v<D, Routine> || std::is_same_v<D, std::shared_ptr<Routine>>)
        return ReturnKind::Routine;
    else
        return ReturnKind::Value;
}

/// A result as a Value. Types a Value cannot hold (and unregistered records) come back as none.
template <class R>
Value ToValue(R&& result) {
    using D = std::remove_cvref_t<R>;
    if constexpr (std::is_same_v<D, Value>) {
        return std::forward<R>(result);
    } else if constexpr (std::is_same_v<D, Routine>) {
        return Value(std::make_shared<D>(std::move(result)));
    } else if constexpr (std::is_same_v<D, std::uint32_t>) {
        // Widened so that large values survive: 4294967295 would not fit an int32.
        return Value(static_cast<std::int64_t>(result));
    } else if constexpr (std::is_enum_v<D>) {
        // The type travels with the number, so passing the result back to a parameter of the same
        // registered enumeration is an Exact fit.
        return Value(EnumValue{ResolveRegisteredType<D>(), static_cast<std::int32_t>(result)});
    } else if constexpr (std::is_pointer_v<D> && !IsObjectPointer<D>()) {
        // A pointer to something that is not an engine object; it would otherwise pass as a bool.
        return {};
    } else if constexpr (std::is_constructible_v<Value, R> && !IsRecordType<D>()) {
        // Records are kept off this branch even if a Value could be built from them, say through a
        // conversion operator, so that their fields are not lost.
        return Value(std::forward<R>(result));
    } else if constexpr (IsRecordType<D>()) {
        const TypeInfo* type = ResolveRegisteredType<D>();
        if (type == nullptr) return {};
        // References are written through the same LiveRefs that Convert reads with, so a returned
        // record can be passed on as an argument while its objects live.
        return Value(
            RecordValue{type, WriteFields(&result, *type, JsonWriteOptions{.refs = &LiveRefs::Instance()})});
    } else {
        return {};
    }
}

template <class P>
decltype(auto) Pass(std::optional<std::remove_cvref_t<P>>& slot) {
    // An rvalue reference parameter may empty the slot. Other parameters see it as an lvalue:
    // by-value ones copy it, and a non-const reference binds to it, so what the function writes
    // there never reaches the caller's Value.
    if constexpr (std::is_rvalue_reference_v<P>)
        return std::move(*slot);
    else
        return (*slot);
}

template <class T, class F, class... P, std::size_t... I>
InvokeResult Call(F fn, void* self, std::span<const Value> arguments, std::tuple<P...>*,
                  std::index_sequence<I...>) {
    // The slots live until Call returns, so a result that refers to a parameter is still valid
    // while ToValue copies it out.
    std::tuple<std::optional<std::remove_cvref_t<P>>...> slots;
    // The fold runs left to right and stops at the first argument that does not convert. If the
    // second fails, `failed` is 1 and the message says argument 2; with no parameters it stays -1.
    int failed = -1;
    (void)((Convert<std::remove_cvref_t<P>>(arguments[I], &std::get<I>(slots)) != ArgumentFit::No ||
            (failed = static_cast<int>(I), false)) &&
           ...);
    if (failed >= 0)
        return InvokeResult::Failure("argument " + std::to_string(failed + 1) + " cannot take a " +
                                     ToString(arguments[static_cast<std::size_t>(failed)].Kind()));
    using R = typename Signature<F>::Return;
    // The explicit return type keeps a returned reference a reference; plain deduction would copy
    // the object.
    const auto call = [&]() -> R {
        // `self` must point to a T. T may derive from the class that declares `fn`, and casting to
        // T first lets the compiler adjust the address to the right base.
        if constexpr (std::is_void_v<typename Signature<F>::Class>)
            return fn(Pass<P>(std::get<I>(slots))...);
        else
            return (static_cast<T*>(self)->*fn)(Pass<P>(std::get<I>(slots))...);
    };
    if constexpr (std::is_void_v<R>) {
        call();
        return InvokeResult::Success();
    } else {
        return InvokeResult::Success(ToValue<R>(call()));
    }
}

template <class T, class F>
MethodInfo::Invoker MakeInvoker(F fn) {
    using Params = typename Signature<F>::Params;
    return [fn](void* self, std::span<const Value> arguments) {
        // The null tuple pointer is never read; it only lets Call deduce the parameter types.
        return Call<T>(fn, self, arguments, static_cast<Params*>(nullptr),
                       std::make_index_sequence<std::tuple_size_v<Params>>());
    };
}

template <class Tuple>
struct ParameterList;
template <class... P>
struct ParameterList<std::tuple<P...>> {
    static std::vector<ParameterInfo> Make() {
        // Entries follow the parameter order. TypeOf is stored as a function address, so the type
        // lookup waits until it is called instead of running while the list is built.
        return {ParameterInfo{
            {}, &TypeOf<std::remove_cvref_t<P>>, std::nullopt, &Fit<std::remove_cvref_t<P>>}...};
    }
};

}  // namespace method_binding
}  // namespace engine
