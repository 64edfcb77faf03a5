/*
 * One orientation test, made once at start, decides which buttons show; turning the device later
 * does not run it again. Each button is optional.
 */
#include "game/front-end/menus/main_menu_canvas_logic.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/rect_transform.h"
#include "tavik-common/orientation-override/orientation_override_manager.h"

void MainMenuCanvasLogic::Start() {
    const bool landscape = TavikCommon::OrientationOverrideManager::IsLandscape();
    engine::GameObject* mobile = menuButton_mobile.Get();
    if (mobile != nullptr) mobile->SetActive(!landscape);
    if (engine::GameObject* pc = menuButton_pc.Get()) pc->SetActive(landscape);
    if (engine::GameObject* quit = quitButton.Get()) quit->SetActive(landscape);
    // The centring below needs the mobile button, but the pointer's buttons above are set without
    // it.
    if (mobile == nullptr) return;
    if (engine::RectTransform* rect = mobile->GetComponent<engine::RectTransform>()) {
        // Both horizontal anchors go to the parent's middle, then the offset from them to zero.
        // The vertical values are read back and kept, so the button's height on the screen does
        // not change.
        rect->SetAnchorMin({0.5f, rect->anchorMin().y});
        rect->SetAnchorMax({0.5f, rect->anchorMax().y});
        rect->SetAnchoredPosition({0.0f, rect->anchoredPosition().y});
    }
}

void MainMenuCanvasLogic::RegisterType(engine::TypeBuilder<MainMenuCanvasLogic>& builder) {
    builder.Field("menuButton_mobile", &MainMenuCanvasLogic::menuButton_mobile)
        .Field("menuButton_pc", &MainMenuCanvasLogic::menuButton_pc)
        .Field("quitButton", &MainMenuCanvasLogic::quitButton);
}
