#include "app/road_report.h"

#include <algorithm>
#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/progress/player_progress_service.h"

namespace app {

bool RoadReport::AfterFrame() {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    const std::string path = scene != nullptr ? scene->path : std::string();
    if (path == _active) {
        ++_framesInScene;
        return false;
    }
    _active = path;
    _framesInScene = 1;
    std::string line =
        "road: frame " + std::to_string(std::max(0, engine::Time::frameCount() - 1)) + " scene " + path;
    const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
    const std::string level = flow ? flow->GetLevelNameFromScenePath(path) : std::string();
    if (!level.empty() && PlayerProgressService::IsValid()) {
        const engine::Ref<PlayerProgressService> progress = PlayerProgressService::Instance();
        const int index = GameFlowService::GetSceneIndexInSceneList(
            flow->levelMap ? flow->levelMap->GetSceneListFromName(level) : nullptr, path);
        line += " (level " + level + ", scene " + std::to_string(index) + ", checkpoint " +
                std::to_string(progress->currentCheckpoint) + ")";
    }
    _sink(line);
    return true;
}

void RoadReport::AtEnd() {
    if (!PlayerProgressService::IsValid()) return;
    const engine::Ref<PlayerProgressService> progress = PlayerProgressService::Instance();
    std::string completed;
    for (const std::string& level : progress->completedLevels) completed += " " + level;
    _sink("road: levels completed:" + (completed.empty() ? std::string(" none") : completed));
    for (const LevelProgress& level : progress->levelsInProgress)
        _sink("road: level " + level.levelName + " in progress at scene " +
              std::to_string(level.currentSceneIndex) + ", checkpoint " +
              std::to_string(level.currentCheckpoint));
}

}  // namespace app
