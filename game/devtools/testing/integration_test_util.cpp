/*
 * Opens a scene list in either front end by finding its button among the loaded objects and
 * tapping it as a player would. Both ways fast-forward while they tap. A null list or one without
 * a button does nothing.
 */
#include "game/devtools/testing/integration_test_util.h"

#include <vector>

#include "engine/core/object_search.h"
#include "game/flow/boot/fast_forward_scope.h"
#include "game/flow/boot/game_start.h"
#include "game/flow/map/scene_list.h"
#include "game/front-end/level-select/level_select_mandala_button.h"
#include "game/front-end/level-select/level_select_mandala_controller.h"
#include "game/front-end/level-select/level_select_wheel_face.h"
#include "game/front-end/scroll-select/menu_button_neu.h"
#include "tavik-common/core/Console/d.h"

MenuButtonNeu* IntegrationTestUtil::GetButtonFromOldFrontEndForSceneList(const SceneList* sceneList) {
    if (sceneList == nullptr) return nullptr;
    std::vector<MenuButtonNeu*> buttons;
    engine::FindObjectsOfType(buttons);
    // Buttons match by the identity of the list object, so another list with the same scenes is no
    // match. The first match found wins.
    for (MenuButtonNeu* button : buttons)
        if (button->sceneList.Get() == sceneList) return button;
    return nullptr;
}

void IntegrationTestUtil::OpenSceneListInOldFrontEnd(const SceneList* sceneList) {
    MenuButtonNeu* button = GetButtonFromOldFrontEndForSceneList(sceneList);
    if (button == nullptr) return;
    // Both taps happen while the flag is up, and it ends false whatever it was on entry.
    GameStart::FASTFORWARD = true;
    button->OnTap();
    button->OnTap();
    GameStart::FASTFORWARD = false;
}

LevelSelectMandalaButton* IntegrationTestUtil::GetButtonFromMandalaFrontEndForSceneList(
    const SceneList* sceneList) {
    if (sceneList == nullptr) return nullptr;
    std::vector<LevelSelectMandalaButton*> buttons;
    engine::FindObjectsOfType(buttons);
    for (LevelSelectMandalaButton* button : buttons)
        if (button->level.Get() == sceneList) return button;
    return nullptr;
}

void IntegrationTestUtil::OpenSceneListInMandalaFrontEnd(const SceneList* sceneList) {
    LevelSelectMandalaButton* button = GetButtonFromMandalaFrontEndForSceneList(sceneList);
    if (button == nullptr) return;
    auto* controller = engine::FindObjectOfType<LevelSelectMandalaController>();
    const LevelSelectWheelFace* face = button->face.Get();
    // Both are needed before anything is turned or tapped. Unlike a missing button, this case is
    // logged; the list's name can be read because a null list found no button and returned above.
    if (controller == nullptr || face == nullptr) {
        D::Error("Test", "Cannot open", sceneList->name, "in the mandala level select: no wheel, or no face",
                 "for its button");
        return;
    }
    // Scoped rather than set and cleared: a run that already replays keeps its flag.
    const FastForwardScope replay;
    // The wheel is turned to the button's face before the tap, and both steps run inside the
    // fast-forward scope, which lasts to the end of the function.
    controller->wheelController.SetRotation(*face);
    button->OnTap();
}
