#include "game/mechanisms/materials/register_materials_types.h"

#include "game/foundation/services/registration.h"
#include "game/mechanisms/materials/material_instantiator.h"

void RegisterMaterialsTypes() {
    RegisterComponent<MaterialInstantiator>("MaterialInstantiator");
}
