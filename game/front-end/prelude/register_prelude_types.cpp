/*
 * Makes the prelude's button enums and components known to the type registry, each under a string
 * name given by hand.
 */
#include "game/front-end/prelude/register_prelude_types.h"

#include "engine/core/transform.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text_mesh.h"
#include "game/flow/map/scene_list.h"
#include "game/foundation/services/registration.h"
#include "game/front-end/prelude/menu_button.h"
#include "game/front-end/prelude/menu_button_controller.h"
#include "game/front-end/prelude/prelude_logic.h"
#include "game/front-end/prelude/prelude_menu_controller.h"
#include "game/logic/bookmark.h"
#include "game/mechanisms/drivers/ease_driver.h"

// The names are literals, so renaming a C++ class leaves its registered name as it was. Enums
// nested in MenuButton keep the outer name and a dot in front.
void RegisterPreludeTypes() {
    RegisterEnum<MenuButton::StartBehaviors>("MenuButton.StartBehaviors");
    RegisterEnum<MenuButton::ButtonState>("MenuButton.ButtonState");
    RegisterEnum<MenuButton::LevelState>("MenuButton.LevelState");
    RegisterComponent<MenuButton>("MenuButton");
    RegisterComponent<MenuButtonController>("MenuButtonController");
    RegisterComponent<PreludeMenuController>("PreludeMenuController");
    RegisterComponent<PreludeLogic>("PreludeLogic");
}
