/*
 * Polls the key each frame and passes a press on to the button's click event, looking up the UI
 * host only when there is a button and the key has just gone down.
 */
#include "game/front-end/widgets/back_button_handler.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/front-end/host/ui_service.h"
#include "tavik-common/core/Console/d.h"

void BackButtonHandler::Update() {
    engine::Button* button = buttonToInvoke.Get();
    if (button == nullptr || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    const UIService* host = UIService::Instance();
    if (host == nullptr) {
        // Reached only on a key press, so a scene without a host does not log an error every
        // frame.
        D::Error("BackButtonHandler", "No UI host in the scene: the back key is ignored.", gameObject());
        return;
    }
    // A host with no blocker canvas set counts as unblocked.
    const engine::Canvas* blocker = host->inputBlockerCanvas.Get();
    if (blocker != nullptr && blocker->isActiveAndEnabled()) return;
    button->onClick.Invoke();
}

void BackButtonHandler::RegisterType(engine::TypeBuilder<BackButtonHandler>& builder) {
    builder.Field("buttonToInvoke", &BackButtonHandler::buttonToInvoke);
}
