/*
 * Keeps the player's level record in memory and moves it to and from storage as one JSON text.
 * Level flow edits name lists and a resume entry for each started level; ToJson writes them, and
 * ReadRecord reads them back all or nothing. Load and save must choose the same place: the cloud's
 * first slot when the cloud service exists, the local file otherwise. CompleteLevel and
 * ResetProgress end by saving; other changes wait for a later SavePlayerProgress. Finish counts
 * sit in a store of their own, loaded, saved and reset with the record.
 */
#include "game/flow/progress/player_progress_service.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "game/editions/analytics/game_analytics.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/map/level_map.h"
#include "game/flow/map/scene_list.h"
#include "game/flow/progress/damaged_file.h"
#include "game/flow/saves/mandala_cloud_sync.h"
#include "game/front-end/mandala/mandala_controller.h"
#include "game/logic/save_service.h"
#include "qn-common/Achievements/achievements_service.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/core/Console/d.h"
#include "tavik-common/plenvo/plenvo_profile_handler.h"

namespace {

using Json = nlohmann::ordered_json;
using TavikCommon::Cloud::Core::CloudService;
using TavikCommon::Cloud::SaveSlots::ISaveSlot;
using TavikCommon::Cloud::SaveSlots::ISaveSlotSystem;

constexpr const char* kCategory = "PlayerProgress";

bool Contains(const std::vector<std::string>& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The cloud library's slot system when the cloud service exists; none without the service.
ISaveSlotSystem* SlotSystem() {
    const CloudService* cloud = CloudService::Instance().Get();
    return cloud != nullptr ? cloud->GetSaveSlots() : nullptr;
}

// Progress lives in the first slot alone. A system without slots gives null, which load and save
// both check for.
ISaveSlot* FirstSlot(ISaveSlotSystem& slots) {
    const std::vector<ISaveSlot*> all = slots.SaveSlots();
    return all.empty() ? nullptr : all.front();
}

// The Read helpers share one contract: a missing member is a success that leaves out alone, and a
// member of the wrong kind fills reason and returns false. The comma expression assigns the reason
// first and then yields the false.
bool ReadString(const Json& root, const char* member, std::string& out, std::string& reason) {
    const auto found = root.find(member);
    if (found == root.end()) return true;
    if (!found->is_string()) return reason = std::string("\"") + member + "\" is not a string", false;
    out = found->get<std::string>();
    return true;
}

bool ReadStrings(const Json& root, const char* member, std::vector<std::string>& out, std::string& reason) {
    const auto found = root.find(member);
    if (found == root.end()) return true;
    if (!found->is_array()) return reason = std::string("\"") + member + "\" is not an array", false;
    // Collected apart from out, so a bad item late in the array leaves out as it was: "L1"
    // followed by the number 5 fails and adds nothing.
    std::vector<std::string> read;
    for (const Json& item : *found) {
        if (!item.is_string()) return reason = std::string("\"") + member + "\" holds a non-string", false;
        read.push_back(item.get<std::string>());
    }
    out = std::move(read);
    return true;
}

bool ReadInt32(const Json& entry, const char* member, std::int32_t& out, std::string& reason) {
    const auto found = entry.find(member);
    if (found == entry.end()) return true;
    // The parser holds non-negative integers as unsigned and negative ones as signed, so each is
    // compared in its own type. 3000000000 exceeds 2147483647 and is refused. 18446744073709551615
    // would turn into -1 if read as signed first. A number written as 2.0 is a float to the parser
    // and is refused too.
    const bool fits = found->is_number_integer() &&
                      (found->is_number_unsigned()
                           ? found->get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                           : found->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                 found->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max());
    if (!fits) return reason = std::string("\"") + member + "\" is not a 32-bit integer", false;
    out = static_cast<std::int32_t>(found->get<std::int64_t>());
    return true;
}

}  // namespace

// ---- Queries ----------------------------------------------------------------------------------------

bool PlayerProgressService::IsLevelComplete(std::string_view levelName) const {
    return Contains(completedLevels, levelName);
}

bool PlayerProgressService::IsSceneListUnlocked(std::string_view levelName) const {
    return Contains(unlockedLevels, levelName);
}

bool PlayerProgressService::HasLevelProgress(const SceneList* sceneList) const {
    return sceneList != nullptr && GetLevelProgressIndex(sceneList->name) >= 0;
}

// Gives the first entry with exactly this name, or -1. The other look-ups and RemoveProgressData
// go through here, so they agree on which entry is meant.
int PlayerProgressService::GetLevelProgressIndex(std::string_view levelName) const {
    for (std::size_t i = 0; i < levelsInProgress.size(); ++i)
        if (levelsInProgress[i].levelName == levelName) return static_cast<int>(i);
    return -1;
}

// The pointer leads into levelsInProgress: adding or erasing an entry can leave it dangling, so
// use it at once and do not store it.
LevelProgress* PlayerProgressService::GetLevelProgress(std::string_view levelName) {
    const int index = GetLevelProgressIndex(levelName);
    return index >= 0 ? &levelsInProgress[static_cast<std::size_t>(index)] : nullptr;
}

std::string PlayerProgressService::ToJson() const {
    // The ordered JSON type keeps members in the order they are added, so equal records give equal
    // text. The fuzz checks rely on that to compare records.
    Json root = Json::object();
    root["lastCompletedLevel"] = lastCompletedLevel;
    root["currentLevel"] = currentLevel;
    root["lastUnlockedLevel"] = lastUnlockedLevel;
    root["completedLevels"] = completedLevels;
    root["unlockedLevels"] = unlockedLevels;
    Json entries = Json::array();
    for (const LevelProgress& progress : levelsInProgress)
        entries.push_back(Json{{"levelName", progress.levelName},
                               {"currentSceneIndex", progress.currentSceneIndex},
                               {"currentCheckpoint", progress.currentCheckpoint}});
    root["levelsInProgress"] = std::move(entries);
    // Level keys are asset names; a name that is not UTF-8 is written with replacement characters rather
    // than failing the save.
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::int32_t PlayerProgressService::GetNumTimesLevelHasBeenFinished(const std::string& levelName) const {
    // A level never counted reads as 0. The key must match the one
    // SetNumTimesLevelHasBeenCompleted builds, or counts already stored are no longer found.
    return _repeatedCompletionData.GetInt(KEY_NUMTIMESLEVELHASBEENCOMPLETED_PREFIX + levelName, 0);
}

std::int32_t PlayerProgressService::GetNumTimesChunkHasBeenFinished(const std::string& levelName,
                                                                    const std::string& chunk) const {
    // Level and chunk are joined by an underscore, so L2 and C1 end the key in "L2_C1". The setter
    // below builds the same key and must change with this one.
    return _repeatedCompletionData.GetInt(KEY_NUMTIMESCHUNKHASBEENCOMPLETED_PREFIX + levelName + "_" + chunk,
                                          0);
}

// ---- Changes ----------------------------------------------------------------------------------------

void PlayerProgressService::UnlockLevel(const SceneList* sceneList) {
    // Null arrives from CompleteLevel when the last main level has no next one. A level already
    // unlocked is not appended again, and lastUnlockedLevel stays where it is.
    if (sceneList == nullptr || IsSceneListUnlocked(sceneList->name)) return;
    unlockedLevels.push_back(sceneList->name);
    lastUnlockedLevel = sceneList->name;
}

void PlayerProgressService::StartLevel(const SceneList* sceneList) {
    if (sceneList == nullptr) return;
    // The old entry goes before a new one is appended. With two entries for one level, look-ups
    // would keep finding the older.
    RemoveProgressData(sceneList);
    // Goes with the fresh entry, which starts at scene 0 and checkpoint 1. A value left from
    // earlier play could be copied into that entry by the next save.
    currentCheckpoint = 1;
    LevelProgress fresh;
    fresh.levelName = sceneList->name;
    levelsInProgress.push_back(std::move(fresh));
    GameLogic::SaveService::RemoveSaveDataForSceneList(sceneList);
    currentLevel = sceneList->name;
}

void PlayerProgressService::CompleteScene(const SceneList* sceneList, int sceneIndex) {
    if (sceneList == nullptr) return;
    if (LevelProgress* progress = GetLevelProgress(sceneList->name)) {
        // The entry names the scene to resume at, not the one just finished: completing scene 0
        // stores 1. A level without an entry is not given one here.
        progress->currentSceneIndex = sceneIndex + 1;
        progress->currentCheckpoint = currentCheckpoint;
    }
}

void PlayerProgressService::CompleteLevel(const SceneList* sceneList) {
    if (sceneList == nullptr) return;
    const LevelMap* map = CurrentLevelMap();
    // Happens ahead of the splash and ending check, so currentLevel is empty after that early
    // return as well.
    currentLevel.clear();
    // The splash and the ending are scene paths: the level they belong to is never a completion. (A level
    // name never equals a path, so the paths are looked up as lists.) The record is left as it was.
    if (map != nullptr) {
        const auto holds = [&](const std::string& path) {
            // An unset path is ruled out before the look-up. A path in no list gives null, which
            // cannot equal sceneList here.
            return !path.empty() && map->GetSceneListForPath(path) == sceneList;
        };
        if (holds(map->splashScreen) || holds(map->endingScene)) return;
    }
    lastCompletedLevel = sceneList->name;
    GameLogic::SaveService::RemoveSaveDataForSceneList(sceneList);
    // A replay adds no second name and unlocks nothing. With main levels L1, L2 and L3, the first
    // completion of L1 appends L1 and unlocks L2; an additional level is recorded but unlocks no
    // other.
    if (!IsLevelComplete(sceneList->name)) {
        completedLevels.push_back(sceneList->name);
        if (map != nullptr && map->IsPartOfMainGame(sceneList)) UnlockLevel(map->GetNextSceneList(sceneList));
    }
    GameAnalytics::LogLevelCompletedForPlenvo(sceneList);
    // Has to come before the save: SavePlayerProgress writes the checkpoint into the active
    // level's entry, and the finished level would otherwise be stored as still in progress.
    RemoveProgressData(sceneList);
    currentCheckpoint = 1;
    // Works from completedLevels, so the level must have been added above.
    AwardAchievements();
    SavePlayerProgress(true);
}

void PlayerProgressService::RemoveProgressData(const SceneList* sceneList) {
    if (sceneList == nullptr) return;
    const int index = GetLevelProgressIndex(sceneList->name);
    if (index >= 0) levelsInProgress.erase(levelsInProgress.begin() + index);
}

// Finds the level by the active scene's path, not by currentLevel. Without a level map, an active
// scene, a list holding that scene or an entry for the level, nothing changes.
void PlayerProgressService::UpdateCurrentCheckpointInLevelProgress() {
    const LevelMap* map = CurrentLevelMap();
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (map == nullptr || scene == nullptr) return;
    if (const SceneList* list = map->GetSceneListForPath(scene->path))
        if (LevelProgress* progress = GetLevelProgress(list->name))
            progress->currentCheckpoint = currentCheckpoint;
}

void PlayerProgressService::SetNumTimesLevelHasBeenCompleted(const std::string& levelName,
                                                             std::int32_t value) {
    _repeatedCompletionData.SetInt(KEY_NUMTIMESLEVELHASBEENCOMPLETED_PREFIX + levelName, value);
}

void PlayerProgressService::SetNumTimesChunkHasBeenCompleted(const std::string& levelName,
                                                             const std::string& chunk, std::int32_t value) {
    _repeatedCompletionData.SetInt(KEY_NUMTIMESCHUNKHASBEENCOMPLETED_PREFIX + levelName + "_" + chunk, value);
}

void PlayerProgressService::AwardAchievements() {
    const LevelMap* map = CurrentLevelMap();
    if (map == nullptr) return;
    // Goes through every completed level on each call, not just the newest. One completed while
    // the achievements service was unavailable is therefore reported at a later completion. Names
    // the map does not know are skipped.
    for (const std::string& level : completedLevels) {
        const SceneList* list = map->GetSceneListFromName(level);
        if (list == nullptr || !QNCommon::AchievementsService::IsValid()) continue;
        QNCommon::AchievementsService::Instance()->Unlock(list->name, [](bool) {});
    }
}

// Clears memory only; the stored record stays until the next save. The running currentCheckpoint
// is not part of what is cleared.
void PlayerProgressService::ResetSaveData() {
    lastCompletedLevel.clear();
    currentLevel.clear();
    lastUnlockedLevel.clear();
    completedLevels.clear();
    levelsInProgress.clear();
    unlockedLevels.clear();
    _repeatedCompletionData.Reset();
}

void PlayerProgressService::ResetProgress(bool saveToCloud) {
    ResetSaveData();
    // The syncs are reset before the save, because SavePlayerProgress may mark them ready again.
    // In the other order the reset would follow that mark.
    if (playerProgressCloudSync) playerProgressCloudSync->Reset();
    if (mandalaCloudSync != nullptr) mandalaCloudSync->Reset();
    SavePlayerProgress(saveToCloud);
}

bool PlayerProgressService::ReadRecord(std::string_view json, std::string& reason) {
    // With exceptions switched off, text that does not parse comes back as a discarded value
    // instead of a throw.
    const Json root = Json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded()) return reason = "it is not valid JSON text (or not UTF-8)", false;
    if (!root.is_object()) return reason = "the top level is not an object", false;
    // Everything is read into copies first, so a bad member anywhere changes nothing.
    std::string lastCompleted = lastCompletedLevel, current = currentLevel, lastUnlocked = lastUnlockedLevel;
    // The copies start from the current values, so a member missing from the text keeps what the
    // record held.
    std::vector<std::string> completed = completedLevels, unlocked = unlockedLevels;
    if (!ReadString(root, "lastCompletedLevel", lastCompleted, reason) ||
        !ReadString(root, "currentLevel", current, reason) ||
        !ReadString(root, "lastUnlockedLevel", lastUnlocked, reason) ||
        !ReadStrings(root, "completedLevels", completed, reason) ||
        !ReadStrings(root, "unlockedLevels", unlocked, reason))
        return false;
    std::vector<LevelProgress> inProgress = levelsInProgress;
    if (const auto found = root.find("levelsInProgress"); found != root.end()) {
        if (!found->is_array()) return reason = "\"levelsInProgress\" is not an array", false;
        // An array that is present replaces the entries as a whole, and an empty one clears them.
        // An entry holding only a levelName gets scene 0 and checkpoint 1 from the struct's
        // defaults.
        inProgress.clear();
        for (const Json& item : *found) {
            if (!item.is_object()) return reason = "an entry of \"levelsInProgress\" is not an object", false;
            LevelProgress entry;
            if (!ReadString(item, "levelName", entry.levelName, reason) ||
                !ReadInt32(item, "currentSceneIndex", entry.currentSceneIndex, reason) ||
                !ReadInt32(item, "currentCheckpoint", entry.currentCheckpoint, reason))
                return false;
            inProgress.push_back(std::move(entry));
        }
    }
    // Every check is behind us here, so the members change together or not at all.
    lastCompletedLevel = std::move(lastCompleted);
    currentLevel = std::move(current);
    lastUnlockedLevel = std::move(lastUnlocked);
    completedLevels = std::move(completed);
    unlockedLevels = std::move(unlocked);
    levelsInProgress = std::move(inProgress);
    return true;
}

// For text handed over in memory: a refusal costs one error line, and no copy is kept because
// there is no file behind it. ReadStored is the counterpart for stored text.
bool PlayerProgressService::SetPlayerProgressFromJson(std::string_view json) {
    std::string reason;
    if (!ReadRecord(json, reason)) {
        D::Error(kCategory, "The progress text is not progress JSON (" + reason + "); the progress is kept.");
        return false;
    }
    FixLastLevelCompleteFromSave();
    return true;
}

// New names are appended, so the end of each list is the latest one and overrides the stored
// single value. With L1 and L2 completed and L1 replayed, lastCompletedLevel is L1 until the next
// read sets it to L2. An empty list leaves the value as read.
void PlayerProgressService::FixLastLevelCompleteFromSave() {
    if (!unlockedLevels.empty()) lastUnlockedLevel = unlockedLevels.back();
    if (!completedLevels.empty()) lastCompletedLevel = completedLevels.back();
}

void PlayerProgressService::UnlockAllLevels() {
    const LevelMap* map = CurrentLevelMap();
    if (map == nullptr) return;
    // The list is rebuilt from the main levels alone, so an additional level unlocked earlier
    // drops out of it.
    unlockedLevels.clear();
    for (const engine::Ref<SceneList>& list : map->sceneLists)
        if (const SceneList* live = list.Get()) {
            unlockedLevels.push_back(live->name);
            lastUnlockedLevel = live->name;
        }
}

void PlayerProgressService::CompleteAllLevels() {
    const LevelMap* map = CurrentLevelMap();
    if (map == nullptr) return;
    // Only this list is rebuilt, in map order; the unlocked levels and lastCompletedLevel stay as
    // they were.
    completedLevels.clear();
    for (const engine::Ref<SceneList>& list : map->sceneLists)
        if (const SceneList* live = list.Get()) completedLevels.push_back(live->name);
}

void PlayerProgressService::CompleteUpToLevel(const SceneList* sceneList) {
    const LevelMap* map = CurrentLevelMap();
    if (map == nullptr || sceneList == nullptr) return;
    completedLevels.clear();
    unlockedLevels.clear();
    levelsInProgress.clear();
    lastCompletedLevel.clear();
    lastUnlockedLevel.clear();
    // Everything ahead of the target counts as completed and unlocked. For L3 in L1, L2, L3 this
    // gives L1 and L2 in both lists, with L2 as lastCompletedLevel. A level that is not in the
    // main lists never stops the loop, so all main levels are then completed.
    for (const engine::Ref<SceneList>& list : map->sceneLists) {
        const SceneList* live = list.Get();
        if (live == nullptr) continue;
        if (live == sceneList) break;
        completedLevels.push_back(live->name);
        unlockedLevels.push_back(live->name);
        lastCompletedLevel = live->name;
    }
    currentLevel.clear();
    // Comes after the loop so that the target ends the unlocked list and becomes
    // lastUnlockedLevel: L1, L2, L3 in the example above.
    UnlockLevel(sceneList);
}

// ---- Storage ----------------------------------------------------------------------------------------

void PlayerProgressService::ReadStored(std::string_view text, const std::string& file) {
    std::string reason;
    if (ReadRecord(text, reason)) {
        FixLastLevelCompleteFromSave();
        return;
    }
    // The file path serves the message and also names the copy. For a cloud slot it is the slot's
    // local file, so the copy lands beside that.
    D::Error(kCategory, "The stored progress in", file,
             "is damaged (" + reason + "); the progress is kept and",
             DamagedFile::KeepCopy(file, std::string(text)) + ".");
}

void PlayerProgressService::LoadPlayerProgress() {
    _repeatedCompletionData.Load();
    MandalaController::LoadMandalasFromDisk();
    // With a cloud service the plain local file is not consulted, even when the slot is empty or
    // missing; the record then keeps what it held.
    if (CloudService::IsValid()) {
        if (ISaveSlotSystem* slots = SlotSystem()) {
            ISaveSlot* first = FirstSlot(*slots);
            if (first != nullptr && !first->IsEmpty()) {
                if (const auto data = slots->GetData(first, 0))
                    ReadStored(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()),
                               slots->GetLocalFilePath(first, 0));
            }
        }
    } else if (const std::string path = GetFileLocation(); engine::File::FileExists(path)) {
        // The file's bytes as they are, as the cloud's payload is read: the record's reader skips one leading
        // byte-order mark itself, so stripping one here first would take a file whose text the reader
        // refuses.
        if (const auto bytes = engine::File::ReadAllBytes(path))
            ReadStored(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), path);
    }
    // Says that a load has run, not that it found anything: it is also set when nothing was stored
    // or the text was refused.
    LoadedPlayerProgress = true;
}

void PlayerProgressService::SavePlayerProgress(bool saveToCloud) {
    // Stops everything below, including the mandalas, the finish counts and the marks for the
    // cloud syncs.
    if (DisableSaving) return;
    // Must precede ToJson, or the text would carry the checkpoint of an earlier save.
    UpdateCurrentCheckpointInLevelProgress();
    const std::string json = ToJson();
    if (CloudService::IsValid()) {
        ISaveSlotSystem* slots = SlotSystem();
        ISaveSlot* first = slots != nullptr ? FirstSlot(*slots) : nullptr;
        if (first == nullptr)
            D::Error(kCategory, "The cloud service has no save slot; the progress was not saved.");
        else
            slots->Save(first, std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()), 0,
                        nullptr, true);
    } else {
        const std::string path = GetFileLocation();
        // The write does not create folders, so the folder is made first; if that fails, no
        // progress file is written, but the steps below still run.
        if (engine::File::CreateDirectory(engine::Path::GetDirectoryName(path)))
            engine::File::WriteAllText(path, json);
    }
    MandalaController::SaveMandalasToDisk();
    _repeatedCompletionData.Save();
    // The flag only decides whether the syncs are marked. The progress text itself has gone to the
    // slot or the file either way.
    if (saveToCloud) {
        if (playerProgressCloudSync) playerProgressCloudSync->SetReadyToSave();
        if (mandalaCloudSync != nullptr) mandalaCloudSync->SetReadyToSave();
    }
}

std::string PlayerProgressService::GetFileLocation() {
    // Shares its folder with the key-value stores, so the progress file moves with them when the
    // account's folder changes.
    return engine::Path::Combine(PersistentData::GetSaveFolder(), FILE_NAME);
}

// ---- Engine notices ---------------------------------------------------------------------------------

void PlayerProgressService::Awake() {
    Service<PlayerProgressService>::Awake();
    // Matches the default of a fresh LevelProgress, as checkpoints count from 1.
    currentCheckpoint = 1;
    playerProgressCloudSync = std::make_unique<PlayerProgressCloudSync>();
}

void PlayerProgressService::OnApplicationFocus(bool hasFocus) {
    // Saves when the game loses focus, since it may not get another chance. Passing false leaves
    // the cloud syncs unmarked, and a player who is not authenticated causes no save here.
    if (!hasFocus && TavikCommon::PlenvoGames::PlenvoProfileHandler::IsAuthenticated())
        SavePlayerProgress(false);
}

// Null without a flow service or when that service has no map. Callers check for it: most then do
// nothing, while CompleteLevel still records the level but unlocks no next one.
LevelMap* PlayerProgressService::CurrentLevelMap() {
    const GameFlowService* flow = GameFlowService::Instance().Get();
    return flow != nullptr ? flow->levelMap.Get() : nullptr;
}
