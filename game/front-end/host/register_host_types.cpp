/*
 * Ties each host component class to the string name that scenes and scene logic look up.
 */
#include "game/front-end/host/register_host_types.h"

#include "game/foundation/services/registration.h"
#include "game/front-end/host/pause_menu_controller.h"
#include "game/front-end/host/ui_service.h"

void RegisterHostTypes() {
    RegisterComponent<UIService>("UIService");
    RegisterComponent<PauseMenuController>("PauseMenuController");
}
