/*
 * Looks up level records and counts finished chunks, all in memory. Records are found by a linear
 * search on the level name, and counts sit in a map under a key built from level and chunk.
 */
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

namespace {

// Reader and writer both build their key here, so they cannot drift apart. Level L2 and chunk C1
// give "NumTimesChunkHasBeenCompleted_L2_C1".
std::string ChunkKey(const std::string& levelName, const std::string& chunk) {
    return PlayerProgressService::KEY_NUMTIMESCHUNKHASBEENCOMPLETED_PREFIX + levelName + "_" + chunk;
}

}  // namespace

int PlayerProgressService::GetNumTimesChunkHasBeenFinished(const std::string& levelName,
                                                           const std::string& chunk) const {
    // Uses find, so asking about a chunk never finished adds no entry.
    const auto found = _completionCounts.find(ChunkKey(levelName, chunk));
    return found == _completionCounts.end() ? 0 : found->second;
}

void PlayerProgressService::SetNumTimesChunkHasBeenCompleted(const std::string& levelName,
                                                             const std::string& chunk, int value) {
    _completionCounts[ChunkKey(levelName, chunk)] = value;
}
