#pragma once
// TimeTracker: play time in minutes of game time: in the current level, in the current chunk of that
// level (the stretch between two fired analytics triggers), and in total over finished levels. The
// running values are start marks in memory; the saved ones live in the store "VarrowTimeTracker", so a
// resumed level or a returning player carries on counting. Lives on the persistent object with its own
// static instance.

#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/flow/progress/persistent_data.h"

class TimeTracker : public engine::Behaviour {
  public:
    static inline const std::string KEY_CURRENTLEVELTIME_PREFIX = "CurrentLevelTimeMins_";
    static inline const std::string KEY_CURRENTCHUNKTIME_PREFIX = "CurrentChunkTimeMins_";
    static inline const std::string KEY_CURRENTCHUNK_PREFIX = "CurrentChunk_";
    static inline const std::string KEY_TOTALGAMETIME = "TotalGameTimeMins";
    static constexpr const char* kStoreName = "VarrowTimeTracker";

    PersistentData timeData{kStoreName};

    /// None until a tracker has been set up.
    static engine::Ref<TimeTracker> Instance() { return _instance; }

    /// Keys of the instance's current level and chunk ("" level and chunk 0 without an instance).
    static std::string KEY_CURRENTLEVELTIME();
    static std::string KEY_CURRENTCHUNKTIME();
    static std::string KEY_CURRENTCHUNK();

    /// The saved values, read from and written to timeData in memory; 0 when absent.
    float SavedCurrentLevelTimeMins() const;
    void SetSavedCurrentLevelTimeMins(float minutes);
    float SavedCurrentChunkTimeMins() const;
    void SetSavedCurrentChunkTimeMins(float minutes);
    float SavedTotalGameTimeMins() const;
    void SetSavedTotalGameTimeMins(float minutes);
    std::int32_t SavedCurrentChunk() const;
    void SetSavedCurrentChunk(std::int32_t chunk);

    /// Game time in minutes.
    static float MinsSinceGameStart();
    float MinsPlayingCurrentLevel() const { return MinsSinceGameStart() - _timeAtBeginningOfLevel; }
    float MinsPlayingCurrentChunk() const { return MinsSinceGameStart() - _timeAtBeginningOfChunk; }

    /// Restarts the level's count: saved level minutes, chunk minutes and chunk number 0 (the chunk number
    /// in memory is kept). Writes the store.
    void ResetAllTimes(const std::string& level);
    /// Restarts the current chunk's count; memory only.
    void ResetChunkTime(const std::string& level);
    /// The chunk ends: its count restarts and the chunk number goes up by one; memory only.
    void OnChunkFinished(const std::string& level);
    /// Reads the store and moves the start marks back by the saved minutes, so the count goes on.
    void LoadAllTimes(const std::string& level);
    /// Stores the minutes so far and the chunk number. Writes the store.
    void SaveAllTimes(const std::string& level);
    /// Adds the level's minutes to the total and restarts the level's count. Writes the store.
    void OnLevelFinished(const std::string& level);
    /// SaveAllTimes, then chunk number 0.
    void OnLevelQuit(const std::string& level);
    void OnLevelLoad(const std::string& level) { ResetAllTimes(level); }
    void OnLevelResume(const std::string& level) { LoadAllTimes(level); }

    const std::string& currentLevel() const { return _currentLevel; }
    std::int32_t currentChunk() const { return _currentChunk; }
    void SetCurrentChunk(std::int32_t chunk) { _currentChunk = chunk; }
    /// Game time in minutes of the level's start mark (the level-complete analytics read it).
    float timeAtBeginningOfLevel() const { return _timeAtBeginningOfLevel; }
    float timeAtBeginningOfChunk() const { return _timeAtBeginningOfChunk; }

    /// Becomes the instance and reads the store (a damaged store leaves it empty, with one error line). With
    /// a cloud service, a change of account empties the store and reads the new account's.
    void Awake() override;
    void OnDestroy() override;
    /// With a level being played: gained, LoadAllTimes; lost, SaveAllTimes.
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

  private:
    /// The game flow's current level name; empty without a game flow service.
    static std::string PlayedLevel();
    std::string LevelKey() const;
    std::string ChunkKey() const;
    std::string ChunkNumberKey() const;

    /// The store of the account now current: emptied, then read from the new account's folder.
    void OnAccountChanged();

    inline static engine::Ref<TimeTracker> _instance;
    std::int64_t _accountListener = 0;

    std::string _currentLevel;
    std::int32_t _currentChunk = 0;
    float _timeAtBeginningOfLevel = 0.0f;
    float _timeAtBeginningOfChunk = 0.0f;
};
