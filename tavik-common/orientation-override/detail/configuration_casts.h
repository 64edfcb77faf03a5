#pragma once
// The registry makes records as untyped memory of their own class; turning that into the
// configuration interface needs the class's own upcast, which registration records here.

#include <typeindex>

namespace TavikCommon {

class IOrientationOverrideProjectPlatformConfiguration;

namespace detail {

using ConfigurationCast = IOrientationOverrideProjectPlatformConfiguration* (*)(void* instance);

/// Kept for the process: the cast of a C++ type never changes, whatever the registry holds.
void RememberConfigurationCast(std::type_index type, ConfigurationCast cast);
/// Null when the type was never registered as a configuration.
ConfigurationCast FindConfigurationCast(std::type_index type);

/// Registers the interface itself when it is not yet, so a configuration can be found even when the
/// host registers the project's class before this package's types.
void EnsureConfigurationInterfaceRegistered();

}  // namespace detail
}  // namespace TavikCommon
