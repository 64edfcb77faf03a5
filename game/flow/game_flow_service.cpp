#include "game/flow/game_flow_service.h"

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "tavik-common/core/Console/d.h"

std::string GameFlowService::GetCurrentLevelName() const {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (scene == nullptr) return {};
    if (const LevelMap* map = levelMap.Get())
        if (const SceneList* list = map->GetSceneListForPath(scene->path)) return list->name;
    return scene->name;
}

bool GameFlowService::IsFirstSceneInList() const {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (scene == nullptr) return true;
    const LevelMap* map = levelMap.Get();
    const SceneList* list = map != nullptr ? map->GetSceneListForPath(scene->path) : nullptr;
    if (list == nullptr) return true;
    return !list->scenes.empty() && list->scenes.front() == scene->path;
}

void GameFlowService::EndLevel() {
    ++_endLevelCalls;
    D::Log("GameFlow", "EndLevel:", GetCurrentLevelName());
}
