/*
 * Collects the registration functions of the engine, the shared packages and the game folders in
 * one constant table of function pointers, and runs that table at start-up. RegisterGameTypes
 * walks it from the first entry to the last, GameRegistrations lends out the same table so a
 * caller can walk it differently, and InitialiseGameCode follows a full walk with the
 * execution-order table. Including a register header has no effect by itself: its function runs
 * from here only once it is listed in the table. The table is fixed at compile time, so these
 * functions keep no state of their own, and what they change lives in the engine.
 */
#include "game/boot/game_types.h"

#include "engine/animation/register_animation_types.h"
#include "engine/scene/engine_types.h"
#include "engine/ui/register_ui_types.h"
#include "game/characters/register_characters_types.h"
#include "game/devtools/aids/register_aids_types.h"
#include "game/devtools/harnesses/register_harnesses_types.h"
#include "game/devtools/menus/register_devtools_menus_types.h"
#include "game/devtools/overlay/register_overlay_types.h"
#include "game/devtools/performance/register_performance_types.h"
#include "game/devtools/register_devtools_types.h"
#include "game/devtools/testing/register_testing_types.h"
#include "game/devtools/timing/register_timing_types.h"
#include "game/editions/arcade/register_arcade_types.h"
#include "game/editions/china/register_china_types.h"
#include "game/editions/pirsk/register_pirsk_types.h"
#include "game/editions/register_editions_types.h"
#include "game/flow/register_flow_types.h"
#include "game/foundation/input/register_input_types.h"
#include "game/foundation/services/game_execution_order.h"
#include "game/foundation/services/register_services_types.h"
#include "game/foundation/sound/register_sound_types.h"
#include "game/foundation/text/register_text_types.h"
#include "game/foundation/tween/register_tween_types.h"
#include "game/foundation/util/register_util_types.h"
#include "game/front-end/bookshelf/register_bookshelf_types.h"
#include "game/front-end/host/register_host_types.h"
#include "game/front-end/kvr/register_kvr_types.h"
#include "game/front-end/level-select/register_level_select_types.h"
#include "game/front-end/mandala/register_mandala_types.h"
#include "game/front-end/menus/register_menus_types.h"
#include "game/front-end/photo/register_photo_types.h"
#include "game/front-end/prelude/register_prelude_types.h"
#include "game/front-end/screen/register_screen_types.h"
#include "game/front-end/scroll-select/register_scroll_select_types.h"
#include "game/front-end/widgets/register_widgets_types.h"
#include "game/logic/ending/register_ending_types.h"
#include "game/logic/hints/register_hints_types.h"
#include "game/logic/levels/register_levels_types.h"
#include "game/logic/nodes/register_nodes_types.h"
#include "game/logic/puzzles/register_puzzles_types.h"
#include "game/logic/register_logic_types.h"
#include "game/logic/sensors/register_sensors_types.h"
#include "game/logic/tree/register_tree_types.h"
#include "game/logic/water/register_water_types.h"
#include "game/mechanisms/drivers/register_drivers_types.h"
#include "game/mechanisms/magnets/register_magnets_types.h"
#include "game/mechanisms/materials/register_materials_types.h"
#include "game/mechanisms/mover/register_mover_types.h"
#include "game/mechanisms/objects/register_objects_types.h"
#include "game/mechanisms/orientation/register_orientation_types.h"
#include "game/world/camera/register_camera_types.h"
#include "game/world/geometry/register_geometry_types.h"
#include "game/world/nav/register_nav_types.h"
#include "qn-common/register_qn_common_types.h"
#include "tavik-common/cloud-core/register_cloud_core_types.h"
#include "tavik-common/core/Gizmos/register_gizmos_types.h"
#include "tavik-common/core/UI/register_ui_cursor_types.h"
#include "tavik-common/core/register_tavik_core_types.h"
#include "tavik-common/core/register_tavik_core_utilities.h"
#include "tavik-common/desktop-store/register_desktop_store_types.h"
#include "tavik-common/developer-panel/register_developer_panel_types.h"
#include "tavik-common/native-sharing/register_native_sharing_types.h"
#include "tavik-common/orientation-override/register_orientation_override_types.h"
#include "tavik-common/plenvo/register_plenvo_types.h"

namespace {

/// Every registration: the engine's, the shared packages' and one per game folder. Order is free.
constexpr void (*kRegistrations[])() = {
    engine::RegisterEngineTypes,
    engine::RegisterAnimationTypes,
    engine::RegisterUiTypes,
    TavikCommon::RegisterCoreTypes,
    TavikCommon::RegisterCoreUtilityTypes,
    TavikCommon::RegisterUICursorTypes,
    TavikCommon::RegisterGizmosTypes,
    TavikCommon::RegisterOrientationOverrideTypes,
    TavikCommon::RegisterNativeSharingTypes,
    QNCommon::RegisterQNCommonTypes,
    // foundation
    RegisterServicesTypes,
    RegisterInputTypes,
    RegisterTextTypes,
    RegisterSoundTypes,
    RegisterTweenTypes,
    RegisterUtilTypes,
    // world
    RegisterNavTypes,
    RegisterGeometryTypes,
    RegisterCameraTypes,
    // mechanisms
    RegisterMoverTypes,
    RegisterDriversTypes,
    RegisterMagnetsTypes,
    RegisterObjectsTypes,
    RegisterMaterialsTypes,
    RegisterOrientationTypes,
    // characters, logic, flow
    RegisterCharactersTypes,
    RegisterLogicTypes,
    RegisterFlowTypes,
    // editions
    RegisterEditionsTypes,
    Pirsk::RegisterPirskTypes,
    // developer tools
    RegisterDevtoolsTypes,
    RegisterTimingTypes,
    RegisterAidsTypes,
    // front end
    RegisterHostTypes,
    RegisterWidgetsTypes,
    RegisterPhotoTypes,
    RegisterMandalaTypes,
    RegisterMenusTypes,
    RegisterSensorsTypes,
    TavikCommon::Cloud::Core::RegisterCloudCoreTypes,
    // level scripting's node kinds
    RegisterNodesTypes,
    // level scripts
    RegisterWaterTypes,
    RegisterEndingTypes,
    RegisterTreeTypes,
    RegisterLevelsTypes,
    RegisterPuzzlesTypes,
    RegisterHintsTypes,
    TavikCommon::RegisterDeveloperPanelTypes,
    TavikCommon::Cloud::PlenvoGames::RegisterPlenvoTypes,
    RegisterPerformanceTypes,
    RegisterOverlayTypes,
    RegisterDevtoolsMenusTypes,
    RegisterHarnessesTypes,
    TavikCommon::RegisterDesktopStoreTypes,
    RegisterBookshelfTypes,
    RegisterScreenTypes,
    RegisterArcadeTypes,
    RegisterChinaTypes,
    RegisterScrollSelectTypes,
    RegisterPreludeTypes,
    RegisterLevelSelectTypes,
    RegisterKvrTypes,
    RegisterTestingTypes,
};

}  // namespace

// The span is a view of the constant table, not a copy. The table has static storage, so the view
// stays valid for the whole run and the caller has nothing to free. The pointers are const through
// it, so a caller can choose its own order of calls but cannot alter what RegisterGameTypes runs.
std::span<void (*const)()> GameRegistrations() {
    // The span takes its length from the array's type, so adding an entry leaves no separate count
    // to update.
    return kRegistrations;
}

// Runs the table front to back, starting with engine::RegisterEngineTypes and ending with
// RegisterTestingTypes. A walk from the back has to give the same types, so a registration must
// not count on an earlier entry having run: in that walk the engine's own types come last.
void RegisterGameTypes() {
    // A second call runs the whole table again, since no flag remembers the first. Repeating is
    // harmless only while each listed function leaves types that are already registered alone, a
    // rule that a new entry has to keep too. The functions return nothing, so the loop has no
    // result to check or pass on.
    for (void (*registration)() : kRegistrations) registration();
}

// Both halves run on each call, with no early return for a repeated one. After an engine reset,
// calling this again is therefore enough to put the types and the order table back.
void InitialiseGameCode() {
    RegisterGameTypes();
    // Comes after registration, so the order table is applied when the game's types are already
    // known to the engine.
    ApplyGameExecutionOrder();
}
