/*
 * Registers the shared slide tuning's four fields and its SetSpeed method by name with the type
 * builder, so reflection can read and change them.
 */
#include "game/mechanisms/drivers/drag_input_config.h"

#include "engine/reflect/type_builder.h"

void DragInputConfig::RegisterType(engine::TypeBuilder<DragInputConfig>& builder) {
    builder.Field("maxSpeed", &DragInputConfig::maxSpeed)
        .Field("releaseOverDistance", &DragInputConfig::releaseOverDistance)
        .Field("offAxisReleaseDist", &DragInputConfig::offAxisReleaseDist)
        .Field("onAxisReleaseDist", &DragInputConfig::onAxisReleaseDist)
        .Method("SetSpeed", &DragInputConfig::SetSpeed, {"value"});
}
