/*
 * Two routines that note the active scene in the preference store, one marking it under its own
 * name and one storing its name under a shared key; both are registered by name through
 * reflection.
 */
#include "game/front-end/level-select/level_select_book_saver.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/io/player_prefs.h"
#include "engine/reflect/type_builder.h"

namespace {

std::string ActiveSceneName() {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    // With no active scene the name is empty, and the routines still write with it.
    return scene != nullptr ? scene->name : std::string();
}

}  // namespace

engine::Routine LevelSelectBookSaver::CompleteLevel() {
    engine::PlayerPrefs::SetInt(ActiveSceneName(), 1);
    co_yield nullptr;
}

engine::Routine LevelSelectBookSaver::SetAsLastPlayed() {
    engine::PlayerPrefs::SetString(kLastPlayedKey, ActiveSceneName());
    co_yield nullptr;
}

void LevelSelectBookSaver::RegisterType(engine::TypeBuilder<LevelSelectBookSaver>& builder) {
    builder.Method("CompleteLevel", &LevelSelectBookSaver::CompleteLevel)
        .Method("SetAsLastPlayed", &LevelSelectBookSaver::SetAsLastPlayed);
}
