/*
 * Forwards each load operation to SceneLoader with its own fixed scene name, and makes the start
 * button non-interactable on request. The operations keep no state and need no order, and a
 * missing start button is ignored.
 */
#include "game/devtools/menus/front_end_menu_controller.h"

#include "game/flow/level/scene_loader.h"

void FrontEndMenuController::DisableUI() {
    if (engine::Button* button = startButton.Get()) button->SetInteractable(false);
}

void FrontEndMenuController::LoadGameplayDemoLevel() {
    SceneLoader::LoadSingleScene(kGameplayDemoScene, true);
}

void FrontEndMenuController::LoadArtTestLevel() {
    SceneLoader::LoadSingleScene(kArtTestScene, true);
}

void FrontEndMenuController::LoadAnnouncementDemoLevel() {
    SceneLoader::LoadSingleScene(kAnnouncementDemoScene, true);
}

void FrontEndMenuController::LoadBookshelfMenu() {
    SceneLoader::LoadSingleScene(kBookshelfMenuScene, true);
}

void FrontEndMenuController::LoadVisTestLevel() {
    SceneLoader::LoadSingleScene(kVisTestScene, true);
}
