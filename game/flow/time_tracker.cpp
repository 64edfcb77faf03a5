/*
 * Measures a chunk by subtracting its start mark from the game clock, so no per-frame step is
 * needed. Read MinsPlayingCurrentChunk before OnChunkFinished, which moves the mark.
 */
#include "game/flow/time_tracker.h"

#include "engine/core/time.h"

void TimeTracker::Awake() {
    _instance = engine::Ref<TimeTracker>(this);
}

void TimeTracker::OnDestroy() {
    // A tracker that woke later may hold the slot by now and must keep it.
    if (_instance.SameAs(engine::Ref<TimeTracker>(this))) _instance = {};
}

float TimeTracker::NowMins() {
    return engine::Time::time() / 60.0f;
}

float TimeTracker::MinsPlayingCurrentChunk() const {
    return NowMins() - _timeAtBeginningOfChunk;
}

void TimeTracker::OnChunkFinished(const std::string& level) {
    _currentLevel = level;
    _timeAtBeginningOfChunk = NowMins();
    ++_currentChunk;
}
