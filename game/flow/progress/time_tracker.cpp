/*
 * Measures play time by remembering the minute at which a level or chunk began and subtracting it
 * from the current game time. Saving turns these differences into stored minutes, and loading
 * turns stored minutes back into start marks, so time between a save and the next load is left
 * out. The store keys are built from the current level and chunk number, which therefore have to
 * be set before a saved value is read or written. Setters change the store in memory, and the file
 * changes when the store is saved.
 */
#include "game/flow/progress/time_tracker.h"

#include "engine/core/time.h"
#include "game/flow/level/game_flow_service.h"
#include "tavik-common/cloud-core/cloud_service.h"

namespace {

constexpr float kSecondsPerMinute = 60.0f;

}  // namespace

std::string TimeTracker::KEY_CURRENTLEVELTIME() {
    const TimeTracker* live = _instance.Get();
    return live != nullptr ? live->LevelKey() : KEY_CURRENTLEVELTIME_PREFIX;
}

std::string TimeTracker::KEY_CURRENTCHUNKTIME() {
    const TimeTracker* live = _instance.Get();
    // Spells out what ChunkKey gives for an empty level and chunk 0: CurrentChunkTimeMins__Chunk0,
    // with two underscores.
    return live != nullptr ? live->ChunkKey() : KEY_CURRENTCHUNKTIME_PREFIX + "_Chunk0";
}

std::string TimeTracker::KEY_CURRENTCHUNK() {
    const TimeTracker* live = _instance.Get();
    return live != nullptr ? live->ChunkNumberKey() : KEY_CURRENTCHUNK_PREFIX;
}

std::string TimeTracker::LevelKey() const {
    return KEY_CURRENTLEVELTIME_PREFIX + _currentLevel;
}

// Both the level and the chunk number are part of the key, so changing either one points the saved
// chunk minutes at another entry. Level L in chunk 2 gives CurrentChunkTimeMins_L_Chunk2.
std::string TimeTracker::ChunkKey() const {
    return KEY_CURRENTCHUNKTIME_PREFIX + _currentLevel + "_Chunk" + std::to_string(_currentChunk);
}

std::string TimeTracker::ChunkNumberKey() const {
    return KEY_CURRENTCHUNK_PREFIX + _currentLevel;
}

float TimeTracker::SavedCurrentLevelTimeMins() const {
    return timeData.GetFloat(LevelKey(), 0.0f);
}
void TimeTracker::SetSavedCurrentLevelTimeMins(float minutes) {
    timeData.SetFloat(LevelKey(), minutes);
}
float TimeTracker::SavedCurrentChunkTimeMins() const {
    return timeData.GetFloat(ChunkKey(), 0.0f);
}
void TimeTracker::SetSavedCurrentChunkTimeMins(float minutes) {
    timeData.SetFloat(ChunkKey(), minutes);
}
float TimeTracker::SavedTotalGameTimeMins() const {
    return timeData.GetFloat(KEY_TOTALGAMETIME, 0.0f);
}
void TimeTracker::SetSavedTotalGameTimeMins(float minutes) {
    timeData.SetFloat(KEY_TOTALGAMETIME, minutes);
}
std::int32_t TimeTracker::SavedCurrentChunk() const {
    return timeData.GetInt(ChunkNumberKey(), 0);
}
void TimeTracker::SetSavedCurrentChunk(std::int32_t chunk) {
    timeData.SetInt(ChunkNumberKey(), chunk);
}

float TimeTracker::MinsSinceGameStart() {
    return engine::Time::time() / kSecondsPerMinute;
}

void TimeTracker::ResetAllTimes(const std::string& level) {
    // The level goes in first, because the keys used by the setters below are built from it.
    _currentLevel = level;
    _timeAtBeginningOfLevel = MinsSinceGameStart();
    SetSavedCurrentLevelTimeMins(0.0f);
    ResetChunkTime(level);
    SetSavedCurrentChunk(0);
    timeData.Save();
}

void TimeTracker::ResetChunkTime(const std::string& level) {
    _currentLevel = level;
    _timeAtBeginningOfChunk = MinsSinceGameStart();
    SetSavedCurrentChunkTimeMins(0.0f);
}

void TimeTracker::OnChunkFinished(const std::string& level) {
    // The reset comes before the increment, so the saved minutes set to 0 are those of the chunk
    // that ended: leaving chunk 1 clears the Chunk1 entry, then the number becomes 2. The start
    // mark set here serves the new chunk.
    ResetChunkTime(level);
    ++_currentChunk;
}

void TimeTracker::LoadAllTimes(const std::string& level) {
    timeData.Load();
    _currentLevel = level;
    // The chunk number has to be restored before the chunk minutes are read, since their key
    // contains it.
    _currentChunk = SavedCurrentChunk();
    const float now = MinsSinceGameStart();
    // With 5 saved minutes at minute 10 the mark becomes 5, and the count goes on from 5. A mark
    // may be negative when more minutes were saved than this run has lasted.
    _timeAtBeginningOfLevel = now - SavedCurrentLevelTimeMins();
    _timeAtBeginningOfChunk = now - SavedCurrentChunkTimeMins();
}

void TimeTracker::SaveAllTimes(const std::string& level) {
    _currentLevel = level;
    const float now = MinsSinceGameStart();
    // The start marks stay where they are, so saving in the middle of a level does not disturb the
    // running count, and a later save overwrites the minutes instead of adding to them.
    SetSavedCurrentLevelTimeMins(now - _timeAtBeginningOfLevel);
    SetSavedCurrentChunkTimeMins(now - _timeAtBeginningOfChunk);
    SetSavedCurrentChunk(_currentChunk);
    timeData.Save();
}

void TimeTracker::OnLevelFinished(const std::string& level) {
    // The total has to be raised before the reset, which moves the start mark to now and would
    // leave nothing to add. The reset's save also writes the new total to the file.
    SetSavedTotalGameTimeMins(SavedTotalGameTimeMins() + (MinsSinceGameStart() - _timeAtBeginningOfLevel));
    ResetAllTimes(level);
}

void TimeTracker::OnLevelQuit(const std::string& level) {
    SaveAllTimes(level);
    // Cleared after the save, so the file keeps the chunk to resume from. ResetAllTimes does not
    // clear the number in memory, so this is what lets the next level loaded start at chunk 0.
    _currentChunk = 0;
}

void TimeTracker::Awake() {
    _instance = engine::Ref<TimeTracker>(this);
    timeData.Load();
    using TavikCommon::Cloud::Core::CloudService;
    // The subscription is made here or not at all: without a cloud service at this moment the
    // token stays 0, which OnDestroy reads as nothing to remove.
    if (CloudService* cloud = CloudService::Instance().Get()) {
        const engine::Ref<TimeTracker> self(this);
        // The callback is held by value: read it, add to it, write it back.
        TavikCommon::Cloud::Core::AccountChanged listeners = cloud->OnAccountChanged();
        _accountListener = listeners.Add([self](const std::string&, const std::string&) {
            // The listener goes through a reference and checks it, so a notice that comes after
            // the tracker is gone does nothing.
            if (TimeTracker* live = self.Get()) live->OnAccountChanged();
        });
        cloud->SetOnAccountChanged(std::move(listeners));
    }
}

void TimeTracker::OnDestroy() {
    // Another tracker may have become the instance since; it is cleared only while it still points
    // here.
    if (_instance.Get() == this) _instance = {};
    using TavikCommon::Cloud::Core::CloudService;
    if (CloudService* cloud = CloudService::Instance().Get(); cloud != nullptr && _accountListener != 0) {
        TavikCommon::Cloud::Core::AccountChanged listeners = cloud->OnAccountChanged();
        // The token removes this tracker's listener alone. As in Awake, the change is made on a
        // copy and has to be written back to take effect.
        listeners.Remove(_accountListener);
        cloud->SetOnAccountChanged(std::move(listeners));
    }
}

void TimeTracker::OnAccountChanged() {
    // Without this the new account would inherit the previous account's minutes, and the next save would
    // write them into its folder.
    timeData.Reset();
    timeData.Load();
}

std::string TimeTracker::PlayedLevel() {
    const GameFlowService* flow = GameFlowService::Instance().Get();
    // The empty name stands for no level being played, and the focus and quit handlers return on
    // it without touching the store.
    return flow != nullptr ? flow->GetCurrentLevelName() : std::string();
}

void TimeTracker::OnApplicationFocus(bool hasFocus) {
    const std::string level = PlayedLevel();
    if (level.empty()) return;
    // Losing focus at minute 2 and regaining it at minute 4 loads the 2 saved minutes and sets the
    // mark to 2, so the time in the background does not count.
    if (hasFocus)
        LoadAllTimes(level);
    else
        SaveAllTimes(level);
}

void TimeTracker::OnApplicationQuit() {
    const std::string level = PlayedLevel();
    if (!level.empty()) SaveAllTimes(level);
}
