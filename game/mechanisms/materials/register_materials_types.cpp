/*
 * Ties each material and shader type of this folder to a name, by one call per type to the
 * registration templates. The names are plain strings, separate from the C++ identifiers, so
 * renaming a class does not change the name it is registered under.
 */
#include "game/mechanisms/materials/register_materials_types.h"

#include "game/foundation/services/registration.h"
#include "game/logic/task_node.h"
#include "game/mechanisms/materials/gyro_cubemap_rotate.h"
#include "game/mechanisms/materials/impossible_door_updater.h"
#include "game/mechanisms/materials/mask_animator.h"
#include "game/mechanisms/materials/material_blend_action.h"
#include "game/mechanisms/materials/material_blend_by_mover.h"
#include "game/mechanisms/materials/material_blend_by_rotator.h"
#include "game/mechanisms/materials/material_blend_service.h"
#include "game/mechanisms/materials/material_hider.h"
#include "game/mechanisms/materials/material_instantiator.h"
#include "game/mechanisms/materials/material_local_illumination_frame.h"
#include "game/mechanisms/materials/night_and_day_controller.h"
#include "game/mechanisms/materials/night_and_day_material_blender.h"
#include "game/mechanisms/materials/set_render_queue.h"
#include "game/mechanisms/materials/shader_clipping_plane.h"
#include "game/mechanisms/materials/shader_fog_center.h"
#include "game/mechanisms/materials/shader_offset_position.h"
#include "game/mechanisms/materials/shader_wobble_transform.h"
#include "game/mechanisms/materials/specular_point.h"
#include "game/mechanisms/materials/variable_distance_shader_parameter.h"

// A new component needs its header in the list above and a line here. Each type and each name
// appears once.
void RegisterMaterialsTypes() {
    RegisterComponent<MaterialInstantiator>("MaterialInstantiator");
    // The blend service is registered like any other component, since Instance can take it from
    // the scene when no service is registered yet.
    RegisterComponent<MaterialBlendService>("MaterialBlendService");
    // This is the one entry with a second type argument, GameLogic::TaskNode, and the reason
    // task_node.h is included.
    RegisterComponent<MaterialBlendAction, GameLogic::TaskNode>("MaterialBlendAction");
    RegisterComponent<MaterialBlendByMover>("MaterialBlendByMover");
    RegisterComponent<MaterialBlendByRotator>("MaterialBlendByRotator");
    RegisterComponent<NightAndDayMaterialBlender>("NightAndDayMaterialBlender");
    // The class is empty, but scenes place it as a marker, so it needs a name like the others.
    RegisterComponent<NightAndDayController>("NightAndDayController");
    RegisterComponent<MaterialHider>("MaterialHider");
    RegisterComponent<SetRenderQueue>("SetRenderQueue");
    RegisterComponent<MaskAnimator>("MaskAnimator");
    RegisterComponent<VariableDistanceShaderParameter>("VariableDistanceShaderParameter");
    RegisterComponent<GyroCubemapRotate>("GyroCubemapRotate");
    RegisterComponent<MaterialLocalIlluminationFrame>("MaterialLocalIlluminationFrame");
    RegisterComponent<SpecularPoint>("SpecularPoint");
    RegisterComponent<ImpossibleDoorUpdater>("ImpossibleDoorUpdater");
    // The one enum in the list, so it goes through RegisterEnum instead of RegisterComponent.
    RegisterEnum<ClippingPlane>("ClippingPlane");
    RegisterComponent<ShaderClippingPlane>("ShaderClippingPlane");
    RegisterComponent<ShaderFogCenter>("ShaderFogCenter");
    RegisterComponent<ShaderOffsetPosition>("ShaderOffsetPosition");
    RegisterComponent<ShaderWobbleTransform>("ShaderWobbleTransform");
}
