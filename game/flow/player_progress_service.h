#pragma once
// PlayerProgressService: the persistent record of the player's levels. Only the look-ups the sound
// service needs are declared so far; game flow fills in the rest (loading, saving, completion).

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow/level_progress.h"
#include "tavik-common/core/General/service.h"

class SceneList;

class PlayerProgressService : public Service<PlayerProgressService> {
  public:
    /// At most one entry per level key.
    std::vector<LevelProgress> levelsInProgress;

    /// Whether a LevelProgress with the list's name exists; false for none.
    bool HasLevelProgress(const SceneList* sceneList) const;
    /// The level's record, or null when it has none. Valid until levelsInProgress changes.
    LevelProgress* GetLevelProgress(std::string_view levelName);

    static constexpr const char* KEY_NUMTIMESCHUNKHASBEENCOMPLETED_PREFIX = "NumTimesChunkHasBeenCompleted_";

    /// How many times the chunk of the level was finished; 0 when never.
    int GetNumTimesChunkHasBeenFinished(const std::string& levelName, const std::string& chunk) const;
    /// Keeps the count in memory.
    void SetNumTimesChunkHasBeenCompleted(const std::string& levelName, const std::string& chunk, int value);

  private:
    /// The completion counters by their store key.
    std::map<std::string, int, std::less<>> _completionCounts;
};
