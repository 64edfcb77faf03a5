/*
 * Starts and resumes levels, sends scene changes to the loader and answers where the active scene
 * stands in the level map. A start or resume first checks all it needs, then closes the play time
 * of the level being left, updates the progress, asks for the load and last sets up the times of
 * the new level. That order matters: the old level's name is taken from the active scene, the new
 * one's from the path to be loaded. The position questions share the level map and the list
 * lookups, and fall back to fixed answers when no map or list is found.
 */
#include "game/flow/game_flow_service.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/editions/gamer_profile_button.h"
#include "game/flow/level_progress.h"
#include "game/flow/player_progress_service.h"
#include "game/flow/scene_loader.h"
#include "game/flow/time_tracker.h"
#include "game/foundation/sound/ormel_event_link_fast_forwarder.h"
#include "game/foundation/sound/scene_audio.h"
#include "tavik-common/core/BuildPipeline/build_info.h"
#include "tavik-common/core/Console/d.h"

namespace {

constexpr const char* kCategory = "GameFlow";

// Gives empty text when no scene is active, so callers can look it up without a null check of
// their own.
std::string ActivePath() {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene != nullptr ? scene->path : std::string();
}

/// The level's name for an error line.
std::string NameOf(const SceneList* sceneList) {
    return sceneList != nullptr ? "\"" + sceneList->name + "\"" : std::string("(none)");
}

/// The progress service and the play-time tracker a level start or resume needs; false after an error
/// line when either is missing.
bool HasLevelServices(const char* operation) {
    // Both are checked before the caller changes anything, which is why the callers can then use
    // the two instances without further tests.
    if (PlayerProgressService::IsValid() && TimeTracker::Instance()) return true;
    D::Error(kCategory, operation, "needs the progress service and the play-time tracker; nothing changes.");
    return false;
}

}  // namespace

// Logs the error itself but still returns null, so the caller must test the result and need not
// report again.
const LevelMap* GameFlowService::MapFor(std::string_view operation) const {
    const LevelMap* map = levelMap.Get();
    if (map == nullptr)
        D::Error(kCategory, std::string(operation), "needs a level map on", gameObject()->name,
                 "(none is set).");
    return map;
}

void GameFlowService::StartSceneList(SceneList* sceneList) {
    // The empty case is refused too, because the first scene is read with front() further down,
    // which is undefined on an empty vector.
    if (sceneList == nullptr || sceneList->scenes.empty()) {
        D::Error(kCategory, "StartSceneList: the level", NameOf(sceneList),
                 "has no scenes; nothing changes.");
        return;
    }
    if (!HasLevelServices("StartSceneList")) return;
    // From the front end this closes the front end's own play time.
    TimeTracker::Instance()->OnLevelFinished(GetCurrentLevelName());
    // Comes after the old level's time is closed and before the load, so the progress already
    // names the new level when its scene starts.
    PlayerProgressService::Instance()->StartLevel(sceneList);
    _shouldPlayStartSequence = true;
    const std::string first = sceneList->scenes.front();
    LoadScene(first, true);
    // The name is looked up from the path, not from the active scene, which may still be the one
    // being left.
    TimeTracker::Instance()->ResetAllTimes(GetLevelNameFromScenePath(first));
}

// Differs from StartSceneList in that it keeps the saved progress: it takes the checkpoint, the
// scene and the times from it instead of starting the level anew.
void GameFlowService::ResumeSceneList(SceneList* sceneList) {
    if (sceneList == nullptr || sceneList->scenes.empty()) {
        D::Error(kCategory, "ResumeSceneList: the level", NameOf(sceneList),
                 "has no scenes; nothing changes.");
        return;
    }
    if (!HasLevelServices("ResumeSceneList")) return;
    engine::Ref<PlayerProgressService> progressService = PlayerProgressService::Instance();
    const LevelProgress* progress = progressService->GetLevelProgress(sceneList->name);
    // Left before the time tracker or any field is touched, so a level never started changes
    // nothing.
    if (progress == nullptr) {
        D::Error(kCategory, "ResumeSceneList: the level", NameOf(sceneList),
                 "has no saved progress; nothing changes.");
        return;
    }
    TimeTracker::Instance()->OnLevelFinished(GetCurrentLevelName());
    _shouldPlayStartSequence = true;
    // The service's own checkpoint takes the value saved for this level, before the load, so the
    // coming scene finds it set.
    progressService->currentCheckpoint = progress->currentCheckpoint;
    // The index is held to the list as it is now: with three scenes last is 2, so a saved 5 gives
    // scene 2 and a saved -1 gives scene 0. The empty check above keeps last from being -1, for
    // which clamp would be undefined.
    const int last = static_cast<int>(sceneList->scenes.size()) - 1;
    const std::string path =
        sceneList->scenes[static_cast<std::size_t>(std::clamp(progress->currentSceneIndex, 0, last))];
    // The next scene's start replays the level's music and ambience links up to it.
    OrmelEventLinkFastForwarder::shouldFastForward = true;
    LoadScene(path, true);
    // Loads the stored times where a fresh start resets them, again by the path's level.
    TimeTracker::Instance()->LoadAllTimes(GetLevelNameFromScenePath(path));
}

// The scene audio and the profile button are optional and skipped when absent; the load itself is
// requested either way.
void GameFlowService::LoadScene(std::string_view scenePath, bool showLoadingScene) {
    if (SceneAudio::IsValid()) SceneAudio::Instance()->LoadAudioForScene(scenePath);
    if (engine::Ref<GamerProfileButton> button = GamerProfileButton::Instance()) button->Hide();
    SceneLoader::LoadSingleScene(scenePath, showLoadingScene);
}

void GameFlowService::ReloadFrontEndForDebug() {
    if (const LevelMap* map = MapFor("ReloadFrontEndForDebug")) LoadScene(map->frontEnd, true);
}

// Empty without an active scene, the list's name when the map has the scene in a list, and
// otherwise the scene's own name. GetLevelNameFromScenePath has no such last resort and gives
// empty text.
std::string GameFlowService::GetCurrentLevelName() const {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (scene == nullptr) return {};
    if (const LevelMap* map = levelMap.Get())
        if (const SceneList* list = map->GetSceneListForPath(scene->path)) return list->name;
    return scene->name;
}

std::string GameFlowService::GetLevelNameFromScenePath(std::string_view scenePath) const {
    if (const LevelMap* map = levelMap.Get())
        if (const SceneList* list = map->GetSceneListForPath(scenePath)) return list->name;
    return {};
}

std::string GameFlowService::GetFrontEndScenePath() const {
    const LevelMap* map = levelMap.Get();
    return map != nullptr ? map->frontEnd : std::string();
}

std::string GameFlowService::GetFrontEndSceneName() const {
    return GetLevelNameFromScenePath(GetFrontEndScenePath());
}

// Reads the first name in the build record, and gives empty text when there is no record or it
// lists no levels.
std::string GameFlowService::GetFirstSceneName() {
    engine::Ref<TavikCommon::BuildInfo> build = TavikCommon::BuildInfo::Current();
    if (!build || build->levelNames.empty()) return {};
    return build->levelNames.front();
}

// A scene that belongs to no level counts as first, as does having no active scene or no map.
// False therefore means that a list holds the scene but does not begin with it.
bool GameFlowService::IsFirstSceneInList() const {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (scene == nullptr) return true;
    const LevelMap* map = levelMap.Get();
    const SceneList* list = map != nullptr ? map->GetSceneListForPath(scene->path) : nullptr;
    if (list == nullptr) return true;
    return !list->scenes.empty() && list->scenes.front() == scene->path;
}

// The default is the reverse of the one for the first scene: without a map or a list the answer is
// false.
bool GameFlowService::IsLastSceneInList() const {
    const LevelMap* map = levelMap.Get();
    const SceneList* list = map != nullptr ? map->GetSceneListForPath(ActivePath()) : nullptr;
    return list != nullptr && GetNextSceneIndexInSceneList(list) < 0;
}

// Counts from 0 and gives the first match when a path is listed twice; -1 stands for a null list
// as well as for a path not found.
int GameFlowService::GetSceneIndexInSceneList(const SceneList* sceneList, std::string_view scenePath) {
    if (sceneList == nullptr) return -1;
    const auto found = std::find(sceneList->scenes.begin(), sceneList->scenes.end(), scenePath);
    return found == sceneList->scenes.end() ? -1 : static_cast<int>(found - sceneList->scenes.begin());
}

// With scenes A, B, C and B active the index is 1 and the result 2; with C active 2 + 1 reaches
// the size and gives -1. A scene outside the list also gives -1. A null list yields index -1, so
// the test stops before reading its size.
int GameFlowService::GetNextSceneIndexInSceneList(const SceneList* sceneList) {
    const int index = GetSceneIndexInSceneList(sceneList, ActivePath());
    if (index < 0 || index + 1 >= static_cast<int>(sceneList->scenes.size())) return -1;
    return index + 1;
}

void GameFlowService::EndLevel() {
    ++_endLevelCalls;
    D::Log(kCategory, "EndLevel:", GetCurrentLevelName());
}
