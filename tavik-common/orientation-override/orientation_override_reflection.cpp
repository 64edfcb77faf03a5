/*
 * Finds types that implement an interface and turns one of them into a usable configuration
 * object. The registry makes records as untyped pointers, so a list beside it maps each C++ type
 * to the function that casts such a pointer to the interface. CreateConfiguration needs that cast
 * to have been remembered beforehand.
 */
#include "tavik-common/orientation-override/orientation_override_reflection.h"

#include <algorithm>

#include "tavik-common/orientation-override/orientation_override_module.h"

namespace TavikCommon {
namespace detail {
namespace {

struct CastEntry {
    std::type_index type;
    ConfigurationCast cast;
};

std::vector<CastEntry>& Casts() {
    // Being local to the function, the list is constructed on the first call, even if that call
    // comes from another source file's static initialisation.
    static std::vector<CastEntry> casts;
    return casts;
}

}  // namespace

void RememberConfigurationCast(std::type_index type, ConfigurationCast cast) {
    // The first cast remembered for a type stays; later ones for the same type are ignored.
    if (FindConfigurationCast(type) == nullptr) Casts().push_back({type, cast});
}

ConfigurationCast FindConfigurationCast(std::type_index type) {
    const auto& casts = Casts();
    const auto it =
        std::find_if(casts.begin(), casts.end(), [type](const CastEntry& e) { return e.type == type; });
    return it != casts.end() ? it->cast : nullptr;
}

void EnsureConfigurationInterfaceRegistered() {
    using engine::TypeRegistry;
    if (TypeRegistry::FindFor<IOrientationOverrideProjectPlatformConfiguration>() == nullptr)
        TypeRegistry::RegisterInterface<IOrientationOverrideProjectPlatformConfiguration>(
            "TavikCommon.IOrientationOverrideProjectPlatformConfiguration", kOrientationOverrideModule);
}

}  // namespace detail

std::vector<const engine::TypeInfo*> OrientationOverrideReflection::GetTypeWithInterface(
    const engine::TypeInfo* interfaceType) {
    if (interfaceType == nullptr) return {};
    return engine::TypeRegistry::TypesImplementing(*interfaceType);
}

std::shared_ptr<IOrientationOverrideProjectPlatformConfiguration>
OrientationOverrideReflection::CreateConfiguration(const engine::TypeInfo& type) {
    std::shared_ptr<void> made = type.NewRecord();
    if (made == nullptr) return nullptr;
    const auto cppType = type.CppType();
    // A void pointer cannot simply be reinterpreted, because the interface part may sit at an
    // offset inside the object. Without a remembered cast the result is null, and the record just
    // made is released on return.
    const detail::ConfigurationCast cast = cppType ? detail::FindConfigurationCast(*cppType) : nullptr;
    if (cast == nullptr) return nullptr;
    // Shares ownership of the made record while pointing at its interface part.
    return std::shared_ptr<IOrientationOverrideProjectPlatformConfiguration>(made, cast(made.get()));
}

}  // namespace TavikCommon
