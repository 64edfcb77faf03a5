#pragma once
// ChunkPerformanceEvent: the analytics event of the on-device performance run: a chunk's average frame
// rate.

#include <string>

class ChunkPerformanceEvent {
  public:
    static constexpr const char* EVENT_NAME = "chunkPerformance";
    static constexpr const char* LEVEL_NAME = "LevelName";
    static constexpr const char* CHUNK_NAME = "ChunkName";
    static constexpr const char* AVG_FPS_NAME = "AverageFps";

    ChunkPerformanceEvent(std::string levelName, std::string chunkName, float averageFps);

    /// "ChunkName" is the level name, "_" and the chunk name.
    void PostEvent() const;

  private:
    std::string _levelName;
    std::string _chunkName;
    float _averageFps;
};
