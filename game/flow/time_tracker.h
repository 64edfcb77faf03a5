#pragma once
// TimeTracker: play minutes of game time per level and per chunk of a level (the stretch between two
// chunk-end triggers). Only the chunk count that trigger analytics read is kept so far; game flow fills
// in the level and total times and their store.

#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

class TimeTracker : public engine::Behaviour {
  public:
    /// The tracker set up last; none before.
    static engine::Ref<TimeTracker> Instance() { return _instance; }

    void Awake() override;
    void OnDestroy() override;

    /// Game minutes since the chunk's start mark.
    float MinsPlayingCurrentChunk() const;
    /// The chunk's start mark moves to now and the chunk number rises by one.
    void OnChunkFinished(const std::string& level);

  private:
    static float NowMins();

    inline static engine::Ref<TimeTracker> _instance;
    std::string _currentLevel;
    std::int32_t _currentChunk = 0;
    float _timeAtBeginningOfChunk = 0.0f;
};
