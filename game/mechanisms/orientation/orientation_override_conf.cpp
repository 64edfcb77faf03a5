/*
 * Registers the orientation configuration under its name and the game module, but only while the
 * type registry does not yet know the type, so a repeated call does nothing.
 */
#include "game/mechanisms/orientation/orientation_override_conf.h"

#include "engine/reflect/type_registry.h"
#include "game/foundation/services/register_foundation_types.h"
#include "tavik-common/orientation-override/orientation_override_reflection.h"

void RegisterOrientationOverrideConf() {
    if (engine::TypeRegistry::FindFor<OrientationOverrideConf>() == nullptr)
        TavikCommon::RegisterProjectPlatformConfiguration<OrientationOverrideConf>("OrientationOverrideConf",
                                                                                   kGameModule);
}
