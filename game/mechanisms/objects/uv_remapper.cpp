/*
 * Registers the mesh and sprite references by name, so that reflection can reach them.
 */
#include "game/mechanisms/objects/uv_remapper.h"

#include "engine/reflect/type_builder.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"

void UVRemapper::RegisterType(engine::TypeBuilder<UVRemapper>& builder) {
    builder.Field("sourceMesh", &UVRemapper::sourceMesh).Field("sprite", &UVRemapper::sprite);
}
