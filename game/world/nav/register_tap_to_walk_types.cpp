/*
 * Registers the input and indicator behaviours, then builds the entry for the derived indicator by
 * hand, so that it can name NavIndicator as its base.
 */
#include "game/world/nav/register_tap_to_walk_types.h"

#include <string>

#include "engine/core/behaviour.h"
#include "engine/reflect/type_registry.h"
#include "game/foundation/services/register_foundation_types.h"
#include "game/world/nav/interdimensional_nav_indicator.h"
#include "game/world/nav/nav_indicator.h"
#include "game/world/nav/nav_input.h"

void RegisterTapToWalkTypes() {
    RegisterBehaviour<NavInput>("NavInput");
    RegisterBehaviour<NavIndicator>("NavIndicator");
    // A second call finds the type here and skips the builder, which would otherwise register it
    // again.
    if (engine::TypeRegistry::FindFor<InterdimensionalNavIndicator>() == nullptr) {
        auto builder = engine::TypeRegistry::Register<InterdimensionalNavIndicator>(
            "InterdimensionalNavIndicator", std::string(kGameModule));
        builder.Base<NavIndicator>();
        InterdimensionalNavIndicator::RegisterType(builder);
    }
}
