#pragma once
// LevelProgress: one level in progress, as the player progress record stores it.

#include <cstdint>
#include <string>

struct LevelProgress {
    /// The level key (the scene list's asset name).
    std::string levelName;
    /// Index into the level's scene list of the scene to resume at.
    std::int32_t currentSceneIndex = 0;
    /// Counted from 1.
    std::int32_t currentCheckpoint = 1;
};
