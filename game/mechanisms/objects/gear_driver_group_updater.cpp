/*
 * Only registers the fields and UpdateGears by name; the method's body is empty, so calling it
 * through reflection changes nothing.
 */
#include "game/mechanisms/objects/gear_driver_group_updater.h"

#include "engine/reflect/type_builder.h"

void GearDriverGroupUpdater::RegisterType(engine::TypeBuilder<GearDriverGroupUpdater>& builder) {
    builder.Field("UpdateGearsButton", &GearDriverGroupUpdater::UpdateGearsButton)
        .Field("difference", &GearDriverGroupUpdater::difference)
        .Field("positionDifference", &GearDriverGroupUpdater::positionDifference)
        .Method("UpdateGears", &GearDriverGroupUpdater::UpdateGears);
}
