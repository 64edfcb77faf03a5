#pragma once
// OrientationOverrideReflection: the search for the project's orientation configuration. C++ cannot
// list the types of its loaded modules, so the type registry stands for them: the registered types
// implementing an interface, in registration order, take the place of every module's types in load
// order. A project's configuration class must therefore be registered, with
// RegisterProjectPlatformConfiguration, which also records how to reach the interface of a made one.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/reflect/type_info.h"
#include "engine/reflect/type_registry.h"
#include "tavik-common/orientation-override/detail/configuration_casts.h"
#include "tavik-common/orientation-override/i_orientation_override_project_platform_configuration.h"

namespace TavikCommon {

class OrientationOverrideReflection {
  public:
    /// Registered types to which the interface is assignable, other than the interface itself, in
    /// registration order. Empty for a null (unregistered) interface.
    static std::vector<const engine::TypeInfo*> GetTypeWithInterface(const engine::TypeInfo* interfaceType);
    template <class I>
    static std::vector<const engine::TypeInfo*> GetTypeWithInterface() {
        return GetTypeWithInterface(engine::TypeRegistry::FindFor<I>());
    }

    /// A new configuration made with the type's parameterless constructor. Null, silently, when the type
    /// has no such constructor (abstract, or arguments needed) or was registered without
    /// RegisterProjectPlatformConfiguration; the caller reports it.
    static std::shared_ptr<IOrientationOverrideProjectPlatformConfiguration> CreateConfiguration(
        const engine::TypeInfo& type);
};

/// Registers a project's configuration class, implementing the interface, under its full name; a class
/// already registered is left as it is, so registration may run more than once.
template <class T>
void RegisterProjectPlatformConfiguration(std::string fullName, std::string module) {
    static_assert(std::is_base_of_v<IOrientationOverrideProjectPlatformConfiguration, T>,
                  "a configuration class implements IOrientationOverrideProjectPlatformConfiguration");
    static_assert(!std::is_base_of_v<engine::Object, T>, "a configuration class is a plain class");
    if (engine::TypeRegistry::FindFor<T>() != nullptr) return;
    detail::EnsureConfigurationInterfaceRegistered();
    detail::RememberConfigurationCast(
        typeid(T), [](void* instance) -> IOrientationOverrideProjectPlatformConfiguration* {
            return static_cast<T*>(instance);
        });
    engine::TypeRegistry::Register<T>(std::move(fullName), std::move(module))
        .template Interface<IOrientationOverrideProjectPlatformConfiguration>();
}

}  // namespace TavikCommon
