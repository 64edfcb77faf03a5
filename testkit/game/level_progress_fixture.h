#pragma once
// Player progress set by hand for the level-select tests: which levels are unlocked and completed,
// and saved progress part-way through a level.

#include <string>
#include <utility>
#include <vector>

#include "game/flow/map/scene_list.h"
#include "game/flow/progress/persistent_data.h"
#include "game/flow/progress/player_progress_service.h"

namespace frontendtest {

/// The progress by level names: unlocked, completed, current, last completed, last unlocked.
inline void SetProgress(PlayerProgressService& progress, std::vector<std::string> unlocked,
                        std::vector<std::string> completed, std::string current, std::string lastCompleted,
                        std::string lastUnlocked) {
    progress.unlockedLevels = std::move(unlocked);
    progress.completedLevels = std::move(completed);
    progress.currentLevel = std::move(current);
    progress.lastCompletedLevel = std::move(lastCompleted);
    progress.lastUnlockedLevel = std::move(lastUnlocked);
}

/// Saved progress of the level at its second scene.
inline void AddSavedProgress(PlayerProgressService& progress, const SceneList& level) {
    LevelProgress entry;
    entry.levelName = level.name;
    entry.currentSceneIndex = 1;
    progress.levelsInProgress.push_back(entry);
}

}  // namespace frontendtest
