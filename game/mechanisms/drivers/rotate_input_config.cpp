/*
 * Exposes the four turn tuning fields to reflection under their member names, so renaming a member
 * and renaming its string are separate decisions.
 */
#include "game/mechanisms/drivers/rotate_input_config.h"

#include "engine/reflect/type_builder.h"

void RotateInputConfig::RegisterType(engine::TypeBuilder<RotateInputConfig>& builder) {
    builder.Field("maxAngularSpeed", &RotateInputConfig::maxAngularSpeed)
        .Field("releaseOverDist", &RotateInputConfig::releaseOverDist)
        .Field("releaseDist", &RotateInputConfig::releaseDist)
        .Field("pushAngle", &RotateInputConfig::pushAngle);
}
