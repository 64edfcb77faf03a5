/*
 * Turns state polled from the engine and the game's services into text lines for the sink.
 * AfterFrame first passes on the analytics calls made since its last run, then compares the active
 * scene's path with the one it stored and writes a scene line only when they differ. Its frame
 * count goes up by one per call, so it has to be called once a frame. AtEnd stands apart from that
 * state: it reads the data folder and the progress service afresh.
 */
#include "app/road_report.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/io/application.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/progress/player_progress_service.h"
#include "platform/analytics/analytics_service.h"

namespace app {

// _analyticsSeen is the index of the first call not yet passed on: with 3 seen and 5 recorded,
// calls 3 and 4 are written and it ends at 5.
void RoadReport::ReportAnalytics() {
    const std::vector<std::string>& calls = platform::analytics::AnalyticsService::calls();
    if (calls.size() < _analyticsSeen) _analyticsSeen = 0;  // the record was cleared
    // The clamp keeps the number from going below zero, so a count of 0 and a count of 1 both
    // report frame 0.
    const int frame = std::max(0, engine::Time::frameCount() - 1);
    for (; _analyticsSeen < calls.size(); ++_analyticsSeen)
        _sink("analytics: frame " + std::to_string(frame) + " " + calls[_analyticsSeen]);
}

bool RoadReport::AfterFrame() {
    ReportAnalytics();
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    const std::string path = scene != nullptr ? scene->path : std::string();
    // Only the path is compared, so loading the same scene again writes no line and the count runs
    // on. No active scene counts as an empty path, which is also the starting value.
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
        // A level name is only found through flow, so flow is not null here; its level map still
        // may be, and then a null list is passed.
        const int index = GameFlowService::GetSceneIndexInSceneList(
            flow->levelMap ? flow->levelMap->GetSceneListFromName(level) : nullptr, path);
        line += " (level " + level + ", scene " + std::to_string(index) + ", checkpoint " +
                std::to_string(progress->currentCheckpoint) + ")";
    }
    _sink(line);
    return true;
}

void RoadReport::AtEnd() {
    // The progress goes to the save slots' files (".sav") when the cloud library runs, else to the local
    // progress file; both are named relative to the persistent data folder.
    const std::filesystem::path root = engine::Application::GetPersistentDataPath();
    std::vector<std::string> saves;
    // With an error code the iterator does not throw: a missing or unreadable folder ends the
    // loop, leaving the files found so far.
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::filesystem::path& path = it->path();
        if (it->is_regular_file(ec) &&
            (path.extension() == ".sav" || path.filename() == PlayerProgressService::FILE_NAME))
            saves.push_back(path.lexically_relative(root).generic_string());
    }
    // Directory order is unspecified, so sorting keeps the report the same from run to run.
    std::sort(saves.begin(), saves.end());
    for (const std::string& save : saves) _sink("road: progress file " + save);
    if (!PlayerProgressService::IsValid()) return;
    const engine::Ref<PlayerProgressService> progress = PlayerProgressService::Instance();
    std::string completed;
    for (const std::string& level : progress->completedLevels) completed += " " + level;
    // Each name brings its own leading space, hence none after the colon: levels A and B give
    // "completed: A B".
    _sink("road: levels completed:" + (completed.empty() ? std::string(" none") : completed));
    for (const LevelProgress& level : progress->levelsInProgress)
        _sink("road: level " + level.levelName + " in progress at scene " +
              std::to_string(level.currentSceneIndex) + ", checkpoint " +
              std::to_string(level.currentCheckpoint));
}

}  // namespace app
