/*
 * Only registers the material list under its field name; no step is overridden here.
 */
#include "game/mechanisms/materials/shader_wobble_transform.h"

#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"

void ShaderWobbleTransform::RegisterType(engine::TypeBuilder<ShaderWobbleTransform>& builder) {
    builder.Field("materials", &ShaderWobbleTransform::materials);
}
