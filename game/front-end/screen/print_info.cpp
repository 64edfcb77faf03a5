/*
 * Fills two text labels when UpdateInfo is called; each label is optional and is skipped on its
 * own if its reference is empty. The method is registered by name, so it can be found through
 * reflection.
 */
#include "game/front-end/screen/print_info.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/math/clock.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/text.h"

void PrintInfo::UpdateInfo() {
    if (engine::Text* label = sceneName.Get()) {
        // With no active scene the name is empty and the label shows the extension alone.
        const engine::Scene* scene = engine::SceneManager::GetActiveScene();
        label->text = (scene != nullptr ? scene->name : std::string()) +
                      std::string(engine::SceneManager::kSceneExtension);
    }
    // "G": the culture's general date and long time.
    if (engine::Text* label = dateTime.Get())
        label->text = engine::Clock::FormatTicks(engine::Clock::LocalNowTicks(), "G");
}

void PrintInfo::RegisterType(engine::TypeBuilder<PrintInfo>& builder) {
    builder.Field("sceneName", &PrintInfo::sceneName)
        .Field("dateTime", &PrintInfo::dateTime)
        .Method("UpdateInfo", &PrintInfo::UpdateInfo);
}
