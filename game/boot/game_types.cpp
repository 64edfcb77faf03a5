#include "game/boot/game_types.h"

#include "game/characters/register_character_types.h"
#include "game/flow/register_flow_types.h"
#include "game/foundation/input/register_input_types.h"
#include "game/foundation/services/game_execution_order.h"
#include "game/foundation/services/register_foundation_types.h"
#include "game/foundation/sound/register_text_and_sound_types.h"
#include "game/foundation/tween/register_tween_and_audio_component_types.h"
#include "game/foundation/util/register_foundation_utilities.h"
#include "game/mechanisms/drivers/register_driver_types.h"
#include "game/mechanisms/mover/register_mover_parts_types.h"
#include "game/mechanisms/orientation/orientation_override_conf.h"
#include "game/world/camera/register_camera_target_types.h"
#include "game/world/camera/register_nested_zoom_types.h"
#include "game/world/camera/register_photo_mode_types.h"
#include "game/world/camera/register_world_types.h"
#include "game/world/geometry/register_geometry_types.h"
#include "game/world/nav/register_nav_types.h"
#include "game/world/nav/register_path_types.h"
#include "game/world/nav/register_tap_to_walk_types.h"
#include "qn-common/register_qn_common_types.h"
#include "tavik-common/core/UI/register_ui_cursor_types.h"
#include "tavik-common/core/register_tavik_core_types.h"
#include "tavik-common/core/register_tavik_core_utilities.h"
#include "tavik-common/orientation-override/register_orientation_override_types.h"

void RegisterGameTypes() {
    TavikCommon::RegisterCoreTypes();
    TavikCommon::RegisterCoreUtilityTypes();
    RegisterFoundationTypes();
    RegisterFoundationUtilityTypes();
    TavikCommon::RegisterUICursorTypes();
    QNCommon::RegisterQNCommonTypes();
    RegisterInputTypes();
    RegisterTweenAndAudioComponentTypes();
    TavikCommon::RegisterOrientationOverrideTypes();
    RegisterOrientationOverrideConf();
    RegisterCameraTargetTypes();  // before the world types, which name CameraTarget
    RegisterWorldTypes();
    RegisterNavTypes();
    RegisterGeometryTypes();
    RegisterNestedZoomTypes();
    RegisterPathTypes();
    RegisterPhotoModeTypes();
    RegisterCharacterTypes();
    RegisterTapToWalkTypes();
    RegisterFlowTypes();
    RegisterTextAndSoundTypes();
    RegisterMoverPartsTypes();  // also registers the mover and the other mechanisms
    RegisterDriverTypes();
}

void InitialiseGameCode() {
    RegisterGameTypes();
    ApplyGameExecutionOrder();
}
