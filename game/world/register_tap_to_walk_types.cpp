/*
 * Registers the tap-to-walk behaviours and their members with the type registry. Each type is
 * looked up first, so a repeated call registers nothing twice.
 */
#include "game/world/register_tap_to_walk_types.h"

#include <string>

#include "engine/core/behaviour.h"
#include "engine/reflect/type_registry.h"
#include "game/foundation/register_foundation_types.h"
#include "game/world/interdimensional_nav_indicator.h"
#include "game/world/nav_indicator.h"
#include "game/world/nav_input.h"

namespace {

template <class T>
void RegisterBehaviour(const char* fullName) {
    if (engine::TypeRegistry::FindFor<T>() != nullptr) return;
    auto builder = engine::TypeRegistry::Register<T>(fullName, std::string(kGameModule));
    builder.template Base<engine::Behaviour>();
    T::RegisterType(builder);
}

}  // namespace

void RegisterTapToWalkTypes() {
    RegisterBehaviour<NavInput>("NavInput");
    RegisterBehaviour<NavIndicator>("NavIndicator");
    // Written out because the helper above names engine::Behaviour as the base, while this type's
    // base is NavIndicator. NavIndicator is registered just before, so it is already known when it
    // is named here.
    if (engine::TypeRegistry::FindFor<InterdimensionalNavIndicator>() == nullptr) {
        auto builder = engine::TypeRegistry::Register<InterdimensionalNavIndicator>("InterdimensionalNavIndicator",
                                                                                   std::string(kGameModule));
        builder.Base<NavIndicator>();
        InterdimensionalNavIndicator::RegisterType(builder);
    }
}
