#include "game/flow/player_progress_service.h"

#include "game/flow/scene_list.h"

bool PlayerProgressService::HasLevelProgress(const SceneList* sceneList) const {
    if (sceneList == nullptr) return false;
    for (const LevelProgress& progress : levelsInProgress)
        if (progress.levelName == sceneList->name) return true;
    return false;
}

LevelProgress* PlayerProgressService::GetLevelProgress(std::string_view levelName) {
    for (LevelProgress& progress : levelsInProgress)
        if (progress.levelName == levelName) return &progress;
    return nullptr;
}
