/*
 * Hides the quit screen's object at start in portrait and otherwise offers QuitGame, which asks
 * the application to end.
 */
#include "game/front-end/menus/quit_game_canvas_logic.h"

#include "engine/core/game_object.h"
#include "engine/io/application.h"
#include "engine/reflect/type_builder.h"
#include "tavik-common/orientation-override/orientation_override_manager.h"

void QuitGameCanvasLogic::Start() {
    if (TavikCommon::OrientationOverrideManager::IsPortrait()) gameObject()->SetActive(false);
}

void QuitGameCanvasLogic::QuitGame() {
    engine::Application::Quit();
}

// The inherited fade operations are not repeated here; the type is registered with MainMenuScreen
// as its base.
void QuitGameCanvasLogic::RegisterType(engine::TypeBuilder<QuitGameCanvasLogic>& builder) {
    builder.Method("QuitGame", &QuitGameCanvasLogic::QuitGame);
}
