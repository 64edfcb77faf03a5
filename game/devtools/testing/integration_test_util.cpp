#include "game/devtools/testing/integration_test_util.h"

#include <vector>

#include "engine/core/object_search.h"
#include "game/flow/boot/game_start.h"
#include "game/flow/map/scene_list.h"
#include "game/front-end/scroll-select/menu_button_neu.h"

MenuButtonNeu* IntegrationTestUtil::GetButtonFromOldFrontEndForSceneList(const SceneList* sceneList) {
    if (sceneList == nullptr) return nullptr;
    std::vector<MenuButtonNeu*> buttons;
    engine::FindObjectsOfType(buttons);
    for (MenuButtonNeu* button : buttons)
        if (button->sceneList.Get() == sceneList) return button;
    return nullptr;
}

void IntegrationTestUtil::OpenSceneListInOldFrontEnd(const SceneList* sceneList) {
    MenuButtonNeu* button = GetButtonFromOldFrontEndForSceneList(sceneList);
    if (button == nullptr) return;
    GameStart::FASTFORWARD = true;
    button->OnTap();
    button->OnTap();
    GameStart::FASTFORWARD = false;
}
