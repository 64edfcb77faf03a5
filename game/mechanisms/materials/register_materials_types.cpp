#include "game/mechanisms/materials/register_materials_types.h"

#include "game/foundation/services/registration.h"
#include "game/logic/task_node.h"
#include "game/mechanisms/materials/material_blend_action.h"
#include "game/mechanisms/materials/material_blend_by_mover.h"
#include "game/mechanisms/materials/material_blend_by_rotator.h"
#include "game/mechanisms/materials/material_blend_service.h"
#include "game/mechanisms/materials/material_instantiator.h"
#include "game/mechanisms/materials/night_and_day_controller.h"
#include "game/mechanisms/materials/night_and_day_material_blender.h"

void RegisterMaterialsTypes() {
    RegisterComponent<MaterialInstantiator>("MaterialInstantiator");
    RegisterComponent<MaterialBlendService>("MaterialBlendService");
    RegisterComponent<MaterialBlendAction, GameLogic::TaskNode>("MaterialBlendAction");
    RegisterComponent<MaterialBlendByMover>("MaterialBlendByMover");
    RegisterComponent<MaterialBlendByRotator>("MaterialBlendByRotator");
    RegisterComponent<NightAndDayMaterialBlender>("NightAndDayMaterialBlender");
    RegisterComponent<NightAndDayController>("NightAndDayController");
}
