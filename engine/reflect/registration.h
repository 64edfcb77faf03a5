#pragma once
// One way to register a type for data. The first registration of a C++ type builds its entry and every
// later one leaves it as it is (the registry's once-only rule), so registration functions may run in
// any order and more than once. A type's fields and methods come from its own static
// `RegisterType(TypeBuilder<T>&)` when it declares one, then from the optional `describe` callable:
//
//     RegisterOnce<NavService, Behaviour>("NavService", module);
//     RegisterOnce<TapSettings>("TapSettings", module, [](auto& t) { t.Field("numTaps",
//     &TapSettings::numTaps); }); RegisterEnumOnce<NavFaceType>("NavFace.NavFaceType", module);  // names
//     from EnumNames<E>

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/reflect/enum_names.h"
#include "engine/reflect/type_builder.h"
#include "engine/reflect/type_registry.h"

namespace engine {

/// T declares `static void RegisterType(TypeBuilder<T>&)` itself (a base class's does not count).
template <class T>
concept DescribesItself = requires(TypeBuilder<T>& builder) {
    T::RegisterType(builder);
};

struct NoDescription {
    template <class B>
    void operator()(B&) const {}
};

/// Registers T with `Base` (void: none) unless T is registered already.
template <class T, class Base = void, class Describe = NoDescription>
void RegisterOnce(std::string_view fullName, std::string_view module, Describe&& describe = {}) {
    if (TypeRegistry::FindFor<T>() != nullptr) return;
    TypeBuilder<T> builder = TypeRegistry::Register<T>(std::string(fullName), std::string(module));
    if constexpr (!std::is_void_v<Base>) builder.template Base<Base>();
    if constexpr (DescribesItself<T>) T::RegisterType(builder);
    describe(builder);
}

/// Registers the interface I unless it is registered.
template <class I, class Describe = NoDescription>
void RegisterInterfaceOnce(std::string_view fullName, std::string_view module, Describe&& describe = {}) {
    if (TypeRegistry::FindFor<I>() != nullptr) return;
    TypeBuilder<I> builder = TypeRegistry::RegisterInterface<I>(std::string(fullName), std::string(module));
    describe(builder);
}

/// Registers the enumeration E with the names its EnumNames table gives, unless it is registered.
template <class E>
void RegisterEnumOnce(std::string_view fullName, std::string_view module) {
    if (TypeRegistry::FindFor<E>() != nullptr) return;
    std::vector<EnumEntry> entries;
    for (const EnumName& entry : EnumNames<E>::values)
        entries.push_back({std::string(entry.name), entry.value});
    TypeRegistry::RegisterEnum<E>(std::string(fullName), std::string(module), std::move(entries));
}

}  // namespace engine
