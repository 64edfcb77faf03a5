/*
 * Registers three menu components under string names, together with the fields and methods that
 * can be reached by name. Each string is separate from the C++ identifier beside it: the compiler
 * checks the member pointer but not the text, so renaming a member must not silently change a name
 * that stored data or a control binding still uses.
 */
#include "game/devtools/menus/register_devtools_menus_types.h"

#include "game/devtools/menus/dev_teleport_ui_service.h"
#include "game/devtools/menus/front_end_menu_controller.h"
#include "game/devtools/menus/integration_test_ui_controller.h"
#include "game/foundation/services/registration.h"

// Named after its parent as well: the front end has a menus folder of its own.
void RegisterDevtoolsMenusTypes() {
    // The load operations are listed as methods because controls call them by name; no handler is
    // attached in code.
    RegisterComponent<FrontEndMenuController>("FrontEndMenuController", [](auto& t) {
        t.Field("startButton", &FrontEndMenuController::startButton)
            .Method("DisableUI", &FrontEndMenuController::DisableUI)
            .Method("LoadGameplayDemoLevel", &FrontEndMenuController::LoadGameplayDemoLevel)
            .Method("LoadArtTestLevel", &FrontEndMenuController::LoadArtTestLevel)
            .Method("LoadAnnouncementDemoLevel", &FrontEndMenuController::LoadAnnouncementDemoLevel)
            .Method("LoadBookshelfMenu", &FrontEndMenuController::LoadBookshelfMenu)
            .Method("LoadVisTestLevel", &FrontEndMenuController::LoadVisTestLevel);
    });
    // Fields are enough here: the controller adds its own click handlers when it builds the rows.
    RegisterComponent<IntegrationTestUIController>("IntegrationTestUIController", [](auto& t) {
        t.Field("TextDisplayPrefab", &IntegrationTestUIController::TextDisplayPrefab)
            .Field("ButtonPrefab", &IntegrationTestUIController::ButtonPrefab)
            .Field("cheatPanelContent", &IntegrationTestUIController::cheatPanelContent);
    });
    // OpenTeleportUI takes an argument, so its parameter name is registered with it; methods
    // without arguments omit that list.
    RegisterComponent<DevTeleportUIService>("DevTeleportUIService", [](auto& t) {
        t.Field("TeleportUIPanel", &DevTeleportUIService::TeleportUIPanel)
            .Field("TeleportPosIndicator", &DevTeleportUIService::TeleportPosIndicator)
            .Field("buttonPrefab", &DevTeleportUIService::buttonPrefab)
            .Field("developerCanvas", &DevTeleportUIService::developerCanvas)
            .Method("OpenTeleportUI", &DevTeleportUIService::OpenTeleportUI, {"teleportPosition"})
            .Method("CloseTeleportUI", &DevTeleportUIService::CloseTeleportUI);
    });
}
