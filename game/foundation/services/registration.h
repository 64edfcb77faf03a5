#pragma once
// Registration of the game's types for data, in module "game". Each (sub)folder registers its own types
// in its register_<folder>_types.cpp through these helpers; the registry's once-only rule is the only
// guard, so the folders may register in any order and more than once (tests register what they name).

#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/reflect/registration.h"

inline constexpr const char* kGameModule = "game";

/// A component, or any other engine object such as a data asset (Base engine::ScriptableObject).
template <class T, class Base = engine::Behaviour, class Describe = engine::NoDescription>
void RegisterComponent(std::string_view fullName, Describe&& describe = {}) {
    engine::RegisterOnce<T, Base>(fullName, kGameModule, static_cast<Describe&&>(describe));
}

/// A plain record (or a holder of static methods); Base is a registered record it derives from.
template <class T, class Base = void, class Describe = engine::NoDescription>
void RegisterRecord(std::string_view fullName, Describe&& describe = {}) {
    engine::RegisterOnce<T, Base>(fullName, kGameModule, static_cast<Describe&&>(describe));
}

/// An enumeration; its names come from the EnumNames table beside it.
template <class E>
void RegisterEnum(std::string_view fullName) {
    engine::RegisterEnumOnce<E>(fullName, kGameModule);
}
