#include "game/front-end/menus/register_menus_types.h"

#include "engine/assets/scriptable_object.h"
#include "game/foundation/services/registration.h"
#include "game/front-end/menus/continue_button_controller.h"
#include "game/front-end/menus/demo_end_controller.h"
#include "game/front-end/menus/external_url.h"
#include "game/front-end/menus/main_menu_screen.h"
#include "game/front-end/menus/settings_canvas_logic.h"

void RegisterMenusTypes() {
    RegisterComponent<SettingsCanvasLogic>("SettingsCanvasLogic");
    RegisterComponent<ExternalURL, engine::ScriptableObject>("ExternalURL");
    RegisterComponent<MainMenuScreen>("MainMenuScreen");
    RegisterComponent<ContinueButtonController>("ContinueButtonController");
    RegisterComponent<DemoEndController>("DemoEndController");
}
