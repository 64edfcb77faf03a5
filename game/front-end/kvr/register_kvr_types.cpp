/*
 * Puts the chapter's components into the type registry under string names, after the menu types,
 * since one of them builds on a menu screen. Test scenes call it in each set-up, several times
 * within one test, so a repeated call has to stay harmless.
 */
#include "game/front-end/kvr/register_kvr_types.h"

#include "game/foundation/services/registration.h"
#include "game/front-end/kvr/enable_kvr_object.h"
#include "game/front-end/kvr/kvr_button_analytics.h"
#include "game/front-end/kvr/kvr_canvas_logic.h"
#include "game/front-end/kvr/kvr_diorama_button.h"
#include "game/front-end/kvr/kvr_has_progress_disabler.h"
#include "game/front-end/kvr/kvr_mandala_final_position_calculator.h"
#include "game/front-end/kvr/kvr_scene_loader_controller.h"
#include "game/front-end/kvr/kvr_story_continue_button_controller.h"
#include "game/front-end/kvr/kvr_story_service.h"
#include "game/front-end/kvr/launch_level_kvr_button.h"
#include "game/front-end/menus/register_menus_types.h"

void RegisterKvrTypes() {
    // The chapter's screen derives from the menu screens' base.
    RegisterMenusTypes();
    // The string is the name by which scene data finds the type, so it must stay the same when a
    // class is renamed.
    RegisterComponent<KVRStoryService>("KVRStoryService");
    RegisterComponent<KVRStoryContinueButtonController>("KVRStoryContinueButtonController");
    RegisterComponent<KVRDioramaButton>("KVRDioramaButton");
    RegisterComponent<KVRSceneLoaderController>("KVRSceneLoaderController");
    RegisterComponent<LaunchLevelKVRButton>("LaunchLevelKVRButton");
    RegisterComponent<KVRHasProgressDisabler>("KVRHasProgressDisabler");
    RegisterComponent<KVRMandalaFinalPositionCalculator>("KVRMandalaFinalPositionCalculator");
    RegisterComponent<KVRButtonAnalytics>("KVRButtonAnalytics");
    // The only entry with a base argument, and the reason the menu types come first.
    RegisterComponent<KVRCanvasLogic, MainMenuScreen>("KVRCanvasLogic");
    RegisterComponent<EnableKVRObject>("EnableKVRObject");
}
