/*
 * Enters the screen components in the type registry under fixed string names. Lookups by name
 * depend on these strings, so changing one breaks whatever finds the component by it.
 */
#include "game/front-end/screen/register_screen_types.h"

#include "engine/ui/ui_behaviour.h"
#include "game/foundation/services/registration.h"
#include "game/front-end/screen/max_aspect_ratio_controller.h"
#include "game/front-end/screen/print_info.h"
#include "game/front-end/screen/set_canvas_bounds.h"
#include "game/front-end/screen/set_platform_icon.h"
#include "game/front-end/screen/set_ui_position_from_game_object.h"
#include "game/front-end/screen/set_y_offset_from_safe_area.h"
#include "game/front-end/screen/ui_line_point_container.h"
#include "game/front-end/screen/ui_scaling_controller.h"

void RegisterScreenTypes() {
    // This component derives from UIBehaviour, where the size notice it overrides comes from, so
    // that base is named here.
    RegisterComponent<MaxAspectRatioController, engine::UIBehaviour>("MaxAspectRatioController");
    RegisterComponent<SetCanvasBounds>("SetCanvasBounds");
    RegisterComponent<SetYOffsetFromSafeArea>("SetYOffsetFromSafeArea");
    // The callback adds the static IsTablet to the registered type, so it can be looked up by name
    // like an instance method.
    RegisterComponent<UIScalingController>(
        "UIScalingController", [](auto& t) { t.StaticMethod("IsTablet", &UIScalingController::IsTablet); });
    RegisterComponent<SetUIPositionFromGameObject>("SetUIPositionFromGameObject");
    RegisterComponent<UILinePointContainer>("UILinePointContainer");
    RegisterComponent<SetPlatformIcon>("SetPlatformIcon");
    RegisterComponent<PrintInfo>("PrintInfo");
}
