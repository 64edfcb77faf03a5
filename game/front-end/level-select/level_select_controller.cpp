/*
 * Builds a button list from the application's level names when the component starts, and loads a
 * scene when one of the buttons is pressed. The label text is the only link between the two
 * halves: Start writes the scene name into it and LoadScene reads it back, so changing how a label
 * is displayed also changes what is loaded.
 */
#include "game/front-end/level-select/level_select_controller.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/level/scene_loader.h"
#include "game/foundation/services/application_info.h"
#include "tavik-common/core/Console/d.h"

void LevelSelectController::Start() {
    const engine::Button* button = buttonTemplate.Get();
    engine::RectTransform* container = buttonContainer.Get();
    // Both references are needed before the loop: one is copied, the other becomes the parent of
    // each copy.
    if (button == nullptr || container == nullptr) {
        D::Error("LevelSelect", "The scene list needs a button template and a container: no buttons made.",
                 gameObject());
        return;
    }
    for (const std::string& sceneName : ApplicationInfo::levelNames()) {
        engine::GameObject* copy = engine::Instantiate(button->gameObject(), container->transform());
        if (copy == nullptr) continue;
        // A copy without a text is reported but kept, so the list still has an entry for that
        // scene.
        if (engine::Text* label = copy->GetComponentInChildren<engine::Text>(true))
            label->text = sceneName;
        else
            D::Error("LevelSelect", "The scene list's button template has no text: the button for", sceneName,
                     "shows no name.", gameObject());
    }
    // Marked once after the loop, so one request covers all the new children.
    engine::LayoutRebuilder::MarkLayoutForRebuild(container);
}

void LevelSelectController::LoadScene(engine::Text* buttonText) {
    if (buttonText == nullptr) {
        D::Error("LevelSelect", "LoadScene needs the pressed button's text: nothing is loaded.",
                 gameObject());
        return;
    }
    SceneLoader::LoadSingleScene(buttonText->text, true);
}

void LevelSelectController::RegisterType(engine::TypeBuilder<LevelSelectController>& builder) {
    builder.Field("buttonContainer", &LevelSelectController::buttonContainer)
        .Field("buttonTemplate", &LevelSelectController::buttonTemplate)
        .Method("LoadScene", &LevelSelectController::LoadScene, {"buttonText"});
}
