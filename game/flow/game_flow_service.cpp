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

void GameFlowService::EndLevel() {
    ++_endLevelCalls;
    D::Log("GameFlow", "EndLevel:", GetCurrentLevelName());
}
