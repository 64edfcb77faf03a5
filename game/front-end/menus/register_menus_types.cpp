#include "game/front-end/menus/register_menus_types.h"

#include "game/foundation/services/registration.h"
#include "game/front-end/menus/settings_canvas_logic.h"

void RegisterMenusTypes() {
    RegisterComponent<SettingsCanvasLogic>("SettingsCanvasLogic");
}
