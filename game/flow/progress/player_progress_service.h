#pragma once
// PlayerProgressService: the player's record of levels: which are completed and unlocked (in that
// order, no duplicates), which are in progress (at which scene and checkpoint), the checkpoint of the
// level being played, and per-level and per-chunk completion counters. Lives for the whole process on
// the persistent object. The record is stored as compact JSON of its six stored members: in save slot 0
// of the cloud library when the cloud service exists, otherwise in "PLAYER_PROGRESS.json" of the
// account's save folder; the counters live in their own key-value store.
//
// Stored text that is not progress JSON (or not UTF-8) leaves the record as it was, with one error line,
// and its bytes are kept beside the file it came from as "<file>.corrupt".

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "game/flow/progress/level_progress.h"
#include "game/flow/progress/persistent_data.h"
#include "game/flow/saves/player_progress_cloud_sync.h"
#include "tavik-common/core/General/service.h"

class SceneList;
class LevelMap;
class MandalaCloudSync;

class PlayerProgressService : public Service<PlayerProgressService> {
  public:
    static constexpr const char* FILE_NAME = "PLAYER_PROGRESS.json";
    static inline const std::string KEY_NUMTIMESLEVELHASBEENCOMPLETED_PREFIX =
        "NumTimesLevelHasBeenCompleted_";
    static inline const std::string KEY_NUMTIMESCHUNKHASBEENCOMPLETED_PREFIX =
        "NumTimesChunkHasBeenCompleted_";
    static constexpr const char* kRepeatedCompletionStore = "VarrowRepeatedCompletionData";

    // The stored record, in file order.
    std::string lastCompletedLevel;
    /// Empty after a completion.
    std::string currentLevel;
    std::string lastUnlockedLevel;
    std::vector<std::string> completedLevels;
    std::vector<std::string> unlockedLevels;
    /// At most one entry per level key.
    std::vector<LevelProgress> levelsInProgress;

    /// The checkpoint of the level being played, counted from 1.
    std::int32_t currentCheckpoint = 1;
    /// Not owned; none in this game.
    MandalaCloudSync* mandalaCloudSync = nullptr;
    /// Made in the set-up step.
    std::unique_ptr<PlayerProgressCloudSync> playerProgressCloudSync;
    /// While set, saving writes nothing (memory changes stay).
    bool DisableSaving = false;
    /// Set once LoadPlayerProgress has run, whatever it found.
    bool LoadedPlayerProgress = false;

    // Queries.
    bool IsLevelComplete(std::string_view levelName) const;
    bool IsSceneListUnlocked(std::string_view levelName) const;
    /// Whether an entry has the list's name; false for none.
    bool HasLevelProgress(const SceneList* sceneList) const;
    /// The first entry with the name, -1 when none.
    int GetLevelProgressIndex(std::string_view levelName) const;
    /// The level's entry, or null when it has none. Valid until levelsInProgress changes.
    LevelProgress* GetLevelProgress(std::string_view levelName);
    /// The stored record as compact JSON.
    std::string ToJson() const;
    std::int32_t GetNumTimesLevelHasBeenFinished(const std::string& levelName) const;
    std::int32_t GetNumTimesChunkHasBeenFinished(const std::string& levelName,
                                                 const std::string& chunk) const;

    // Changes, in memory unless told.
    void UnlockLevel(const SceneList* sceneList);
    /// A fresh entry (scene 0, checkpoint 1); the level's resume files deleted.
    void StartLevel(const SceneList* sceneList);
    void CompleteScene(const SceneList* sceneList, int sceneIndex);
    /// Completion, unlock of the next main level, telemetry, achievements; saves.
    void CompleteLevel(const SceneList* sceneList);
    void RemoveProgressData(const SceneList* sceneList);
    void UpdateCurrentCheckpointInLevelProgress();
    void IncrementCurrentCheckpoint(int increment) { currentCheckpoint += increment; }
    void SetCurrentCheckpoint(int checkpoint) { currentCheckpoint = checkpoint; }
    void ResetCurrentCheckpoint() { currentCheckpoint = 1; }
    /// Written by the next save.
    void SetNumTimesLevelHasBeenCompleted(const std::string& levelName, std::int32_t value);
    void SetNumTimesChunkHasBeenCompleted(const std::string& levelName, const std::string& chunk,
                                          std::int32_t value);
    void AwardAchievements();
    /// Empties the record and the counters; no save.
    void ResetSaveData();
    /// ResetSaveData, the cloud records reset, then a save.
    void ResetProgress(bool saveToCloud);
    /// Overwrites the members the text holds, then FixLastLevelCompleteFromSave. False, with one error
    /// line and the record unchanged, when the text is not progress JSON.
    bool SetPlayerProgressFromJson(std::string_view json);
    void FixLastLevelCompleteFromSave();
    // Debug and menu helpers (no save).
    void UnlockAllLevels();
    void CompleteAllLevels();
    void CompleteUpToLevel(const SceneList* sceneList);
    void LockAllLevels() { unlockedLevels.clear(); }

    // Storage.
    void LoadPlayerProgress();
    void SavePlayerProgress(bool saveToCloud);
    /// The local progress file: the save folder combined with FILE_NAME.
    static std::string GetFileLocation();

    /// The completion counters' store.
    PersistentData& repeatedCompletionData() { return _repeatedCompletionData; }

    void Awake() override;
    /// Focus lost with a signed-in profile: saves without an upload.
    void OnApplicationFocus(bool hasFocus) override;

  private:
    /// The level map of the live game flow service; null without one.
    static LevelMap* CurrentLevelMap();
    /// Reads progress JSON over the record when all of it is well formed; else false with the reason.
    bool ReadRecord(std::string_view json, std::string& reason);
    /// Reads stored text (a file's bytes as they are, or the cloud's payload) over the record; damaged text
    /// is kept beside `file` byte for byte, with one error line.
    void ReadStored(std::string_view text, const std::string& file);

    PersistentData _repeatedCompletionData{kRepeatedCompletionStore};
};
