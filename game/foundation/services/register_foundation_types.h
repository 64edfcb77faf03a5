#pragma once

#include "engine/core/behaviour.h"
#include "engine/reflect/type_registry.h"
// Registers the foundation types and methods that scene data names by string.

inline constexpr const char* kGameModule = "game";

/// Safe to call again: types already registered are left alone.
void RegisterFoundationTypes();

/// Registers a game record once under its full name; T lists its own fields in a static
/// RegisterType(TypeBuilder<T>&), so registration functions that run more than once stay safe.
template <class T>
void RegisterRecord(const char* fullName) {
    if (!engine::Unregistered<T>()) return;
    auto builder = engine::TypeRegistry::Register<T>(fullName, kGameModule);
    T::RegisterType(builder);
}

/// The same for a game behaviour.
template <class T>
void RegisterBehaviour(const char* fullName) {
    if (!engine::Unregistered<T>()) return;
    auto builder = engine::TypeRegistry::Register<T>(fullName, kGameModule);
    builder.template Base<engine::Behaviour>();
    T::RegisterType(builder);
}
