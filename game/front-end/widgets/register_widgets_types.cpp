/*
 * Enters the widget components into the game's type registry in one call, each under a fixed text
 * name.
 */
#include "game/front-end/widgets/register_widgets_types.h"

#include "engine/ui/button.h"
#include "game/foundation/services/registration.h"
#include "game/front-end/widgets/alpha_fader.h"
#include "game/front-end/widgets/back_button_handler.h"
#include "game/front-end/widgets/bundle_version_text.h"
#include "game/front-end/widgets/continue_button.h"
#include "game/front-end/widgets/double_tap_button.h"
#include "game/front-end/widgets/multi_graphic_button.h"
#include "game/front-end/widgets/oscillate_scale.h"
#include "game/front-end/widgets/scene_loading_text.h"
#include "game/front-end/widgets/story_continue_button_controller.h"
#include "game/front-end/widgets/text_fader.h"
#include "game/logic/world_tap_object.h"

// The names are plain strings, so renaming a class does not change them, and anything that looks a
// type up by name relies on them staying as they are. A new widget needs its own line here.
void RegisterWidgetsTypes() {
    RegisterComponent<AlphaFader>("AlphaFader");
    RegisterComponent<TextFader>("TextFader");
    RegisterComponent<SceneLoadingText>("SceneLoadingText");
    // Classes that extend another component pass that base as the second argument, as the two
    // button types below do; keep it in step with the class declaration.
    RegisterComponent<ContinueButton, GameLogic::WorldTapObject>("ContinueButton");
    RegisterComponent<BundleVersionText>("BundleVersionText");
    RegisterComponent<MultiGraphicButton, engine::Button>("MultiGraphicButton");
    RegisterComponent<OscillateScale>("OscillateScale");
    RegisterComponent<StoryContinueButtonController>("StoryContinueButtonController");
    RegisterComponent<BackButtonHandler>("BackButtonHandler");
    RegisterComponent<DoubleTapButton, engine::Button>("DoubleTapButton");
}
