#include "game/front-end/menus/register_menus_types.h"

#include "engine/assets/scriptable_object.h"
#include "game/foundation/services/registration.h"
#include "game/front-end/menus/external_url.h"
#include "game/front-end/menus/settings_canvas_logic.h"

void RegisterMenusTypes() {
    RegisterComponent<SettingsCanvasLogic>("SettingsCanvasLogic");
    RegisterComponent<ExternalURL, engine::ScriptableObject>("ExternalURL");
}
