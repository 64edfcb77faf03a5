/*
 * Turns C++ member pointers into the type-erased entries of a TypeInfo. Each call checks at
 * compile time that the member fits T, then stores a small function that casts a void pointer back
 * to T. Methods and properties both go through AddMethod, which builds the parameters and invoker
 * before NameParameters gives them names and defaults. Calls write straight into the TypeInfo, so
 * there is no closing step. Order matters for FieldAttribute and NonPublic, which change the entry
 * added last. Mistakes that only show at run time are logged and the chain goes on.
 */
#pragma once
// TypeBuilder: fills in a TypeInfo just registered with TypeRegistry::Register<T>. Calls chain:
//
//     TypeRegistry::Register<MainMenuScreen>("MainMenuScreen", "game")
//         .Base<Behaviour>()
//         .Field("fadeTime", &MainMenuScreen::fadeTime)
//         .Method("FadeInMenu", Overload<bool>(&MainMenuScreen::FadeInMenu), {"instant"})
//         .Method("FadeInMenu", Overload<bool, CanvasGroup*>(&MainMenuScreen::FadeInMenu),
//                 {"instant", "group"}, {nullptr})
//         .StaticMethod("Find", &MainMenuScreen::Find, {"name"});
//
// Fields are listed in declaration order. A class with private stored fields registers them from a
// static member function of its own (`static void RegisterType(TypeBuilder<Self>&)`), which has access.

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/reflect/method_binding.h"
#include "engine/reflect/type_info.h"

namespace engine {

/// Picks one overload of a member or static function by its parameter types:
/// `Overload<bool, CanvasGroup*>(&MainMenuScreen::FadeInMenu)`.
template <class... P>
struct OverloadPicker {
    // P is fixed by the caller while C and R are deduced from the pointer, so only the overload
    // with exactly these parameter types can match.
    template <class C, class R>
    constexpr auto operator()(R (C::*method)(P...)) const noexcept {
        return method;
    }
    template <class C, class R>
    constexpr auto operator()(R (C::*method)(P...) const) const noexcept {
        return method;
    }
    template <class R>
    constexpr auto operator()(R (*function)(P...)) const noexcept {
        return function;
    }
};
template <class... P>
inline constexpr OverloadPicker<P...> Overload{};

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo* info) : _info(info) {}

    TypeInfo& Info() const { return *_info; }

    // Stores the base as a C++ type, not as a TypeInfo, so the base need not be registered yet. A
    // second call replaces the first, as a type has one base link. The cast goes through T because
    // the base part may lie at another address than the whole, which a bare void pointer cannot
    // tell.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>,
                      "Base<B>: B must be a base class of T");
        _info->_base = TypeInfo::BaseLink{
            typeid(B), [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); }};
        return *this;
    }

    // Unlike Base, each call adds a link, so a type can list several interfaces.
    template <class I>
    TypeBuilder& Interface() {
        static_assert(std::is_base_of_v<I, T> && !std::is_same_v<I, T>, "Interface<I>: T must derive from I");
        _info->_interfaces.push_back(TypeInfo::BaseLink{
            typeid(I), [](void* p) -> void* { return static_cast<I*>(static_cast<T*>(p)); }});
        return *this;
    }

    template <class M, class C>
    TypeBuilder& Field(std::string name, M C::*member, FieldFlags flags = FieldFlags::None) {
        static_assert(!std::is_function_v<M>, "Field: pass a data member; methods go through Method");
        static_assert(std::is_base_of_v<C, T>, "Field: the member must belong to T or a base of T");
        // Looks only at the fields of this very type, so a name that a base type also uses is
        // accepted here.
        if (_info->FindDeclared(name) != nullptr) {
            Log::Error("TypeRegistry: field '" + name + "' is registered twice on " + _info->FullName());
            return *this;
        }
        FieldInfo field;
        field.name = std::move(name);
        field.type = &FieldTypeOf<std::remove_cv_t<M>>();
        field.flags = flags;
        field.declaringType = _info;
        // The instance must be passed as a T, even when the member comes from a base C: the cast
        // is to T, and the member pointer then finds the base part. TypeInfo::FieldAddress moves
        // the pointer to this type before calling it.
        field.address = [member](void* p) -> void* { return &(static_cast<T*>(p)->*member); };
        _info->_fields.push_back(std::move(field));
        return *this;
    }

    /// Places a marker type on the field registered last (see FieldInfo::attributes).
    template <class A>
    TypeBuilder& FieldAttribute() {
        if (_info->_fields.empty()) {
            Log::Error("TypeRegistry: an attribute was given before any field of " + _info->FullName());
            return *this;
        }
        _info->_fields.back().attributes.emplace_back(typeid(A));
        return *this;
    }

    /// An instance method. `defaults` belong to the last parameters, in order.
    template <class F>
    TypeBuilder& Method(std::string name, F method, std::vector<std::string> parameterNames = {},
                        std::vector<Value> defaults = {}) {
        static_assert(std::is_member_function_pointer_v<F>,
                      "Method: pass a member function; use StaticMethod otherwise");
        using Class = typename method_binding::Signature<F>::Class;
        // A method inherited from a base may be registered on T directly, which helps when that
        // base has no entry of its own.
        static_assert(std::is_base_of_v<Class, T>, "Method: the method must belong to T or a base of T");
        return AddMethod<F>(_info->_methods, std::move(name), method,
                            BindingFlags::Instance | BindingFlags::Public, std::move(parameterNames),
                            std::move(defaults));
    }

    template <class F>
    TypeBuilder& StaticMethod(std::string name, F function, std::vector<std::string> parameterNames = {},
                              std::vector<Value> defaults = {}) {
        static_assert(std::is_pointer_v<F> && std::is_function_v<std::remove_pointer_t<F>>,
                      "StaticMethod: pass a function pointer");
        return AddMethod<F>(_info->_methods, std::move(name), function,
                            BindingFlags::Static | BindingFlags::Public, std::move(parameterNames),
                            std::move(defaults));
    }

    /// A property read through a parameterless member function or straight from a data member.
    template <class F>
    TypeBuilder& Property(std::string name, F getter) {
        // A data member has no signature to take apart, so AddMethod builds its own reader for it;
        // other getters are called like methods and may be members or plain functions.
        if constexpr (std::is_member_object_pointer_v<F>) {
            return AddMethod<F>(_info->_properties, std::move(name), getter,
                                BindingFlags::Instance | BindingFlags::Public, {}, {});
        } else {
            static_assert(std::tuple_size_v<typename method_binding::Signature<F>::Params> == 0,
                          "Property: a getter takes no parameters");
            const BindingFlags kind =
                std::is_member_function_pointer_v<F> ? BindingFlags::Instance : BindingFlags::Static;
            return AddMethod<F>(_info->_properties, std::move(name), getter, kind | BindingFlags::Public, {},
                                {});
        }
    }

    /// Marks the method or property added last as non-public.
    TypeBuilder& NonPublic() {
        if (_last == nullptr) {
            Log::Error("TypeRegistry: NonPublic() before any method on " + _info->FullName());
            return *this;
        }
        // Keeps the instance or static flag and replaces the rest. Public has to go, because
        // IsPublic tests that flag alone and would still report the method as public.
        _last->_flags =
            (_last->_flags & (BindingFlags::Instance | BindingFlags::Static)) | BindingFlags::NonPublic;
        return *this;
    }

    /// Declares this type a closure of a registered generic definition over registered arguments.
    TypeBuilder& GenericOf(const TypeInfo* definition, std::vector<const TypeInfo*> arguments) {
        _info->SetGeneric(definition, std::move(arguments));
        return *this;
    }

  private:
    // Shared by methods and properties, which differ only in the list they go to.
    template <class Fn>
    TypeBuilder& AddMethod(std::deque<MethodInfo>& list, std::string name, Fn fn, BindingFlags flags,
                           std::vector<std::string> parameterNames, std::vector<Value> defaults) {
        MethodInfo method;
        method._name = std::move(name);
        method._declaringType = _info;
        method._flags = flags;
        // Taken before the entry is added, so the first gets 0. Methods and properties count
        // separately, each in its own list.
        method._order = static_cast<int>(list.size());
        if constexpr (std::is_member_object_pointer_v<Fn>) {
            using R = std::remove_cvref_t<decltype(std::declval<T&>().*fn)>;
            method._returnKind = method_binding::ReturnKindOf<R>();
            method._returnType = &method_binding::TypeOf<R>;
            // The arguments can be ignored: the parameter list stays empty, so InvokeOn refuses a
            // call that gives one.
            method._invoker = [fn](void* self, std::span<const Value>) {
                return InvokeResult::Success(method_binding::ToValue<const R&>(static_cast<T*>(self)->*fn));
            };
        } else {
            using Sig = method_binding::Signature<Fn>;
            using R = typename Sig::Return;
            method._returnKind = method_binding::ReturnKindOf<R>();
            // A void method leaves the resolver null, which ReturnType reports as no type.
            if constexpr (!std::is_void_v<R>)
                method._returnType = &method_binding::TypeOf<std::remove_cvref_t<R>>;
            method._parameters = method_binding::ParameterList<typename Sig::Params>::Make();
            method._invoker = method_binding::MakeInvoker<T>(fn);
        }
        // Must follow the building of the parameters, since names and defaults are written into
        // that list.
        NameParameters(method, std::move(parameterNames), std::move(defaults));
        list.push_back(std::move(method));
        // Adding at the end of a deque does not move its elements, so this pointer stays good as
        // more methods are added.
        _last = &list.back();
        return *this;
    }

    void NameParameters(MethodInfo& method, std::vector<std::string> names, std::vector<Value> defaults) {
        auto& parameters = method._parameters;
        const std::string where = _info->FullName() + "." + method._name;
        if (names.size() > parameters.size())
            Log::Error("TypeRegistry: " + where + " is given more parameter names than it has parameters");
        // Parameters without a given name get one from their position: with only "instant" given
        // for two parameters, the second becomes "arg1". Failure messages use these names.
        for (std::size_t i = 0; i < parameters.size(); ++i)
            parameters[i].name = i < names.size() ? std::move(names[i]) : "arg" + std::to_string(i);
        if (defaults.size() > parameters.size()) {
            Log::Error("TypeRegistry: " + where + " is given more defaults than it has parameters");
            // Drops the surplus from the end. Without it the unsigned subtraction below would wrap
            // round to a huge index.
            defaults.resize(parameters.size());
        }
        // Defaults line up with the end of the list: two parameters and one default give first =
        // 1, so the default goes to the second parameter.
        const std::size_t first = parameters.size() - defaults.size();
        for (std::size_t i = 0; i < defaults.size(); ++i) {
            ParameterInfo& parameter = parameters[first + i];
            if (parameter.fit(defaults[i]) == ArgumentFit::No) {
                Log::Error("TypeRegistry: default of " + where + " parameter '" + parameter.name +
                           "' does not fit its type");
                // A default that does not fit is left out, so its parameter stays required and
                // calls must supply it.
                continue;
            }
            parameter.defaultValue = std::move(defaults[i]);
        }
    }

    TypeInfo* _info;
    // Null until the first method or property is added through this builder; points into the
    // TypeInfo's own lists.
    MethodInfo* _last = nullptr;
};

}  // namespace engine
