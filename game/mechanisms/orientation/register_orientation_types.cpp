/*
 * Passes the orientation configuration straight to the shared registration helper, without
 * checking here whether the type is already registered.
 */
#include "game/mechanisms/orientation/register_orientation_types.h"

#include "game/foundation/services/registration.h"
#include "game/mechanisms/orientation/orientation_override_conf.h"
#include "tavik-common/orientation-override/orientation_override_reflection.h"

void RegisterOrientationTypes() {
    TavikCommon::RegisterProjectPlatformConfiguration<OrientationOverrideConf>("OrientationOverrideConf",
                                                                               kGameModule);
}
