/*
 * Moves the game between scenes and keeps progress, play time and checkpoint in step with each
 * move. StartSceneList and ResumeSceneList enter a level, EndLevel leaves a scene by way of the
 * end card or straight through EndCurrentScene, and QuitCurrentScene returns to the front end.
 * Where a scene stands is worked out from the active scene's path and the lists of the level map.
 * Checks come before changes, so a refused start or resume leaves progress untouched. Update runs
 * both cards, and the end card calls back into EndCurrentScene when it has faded out.
 */
#include "game/flow/level/game_flow_service.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "game/devtools/debug_settings.h"
#include "game/editions/analytics/events/level_complete_event.h"
#include "game/editions/analytics/events/level_flow_event.h"
#include "game/flow/boot/game_start.h"
#include "game/flow/boot/loading_scene.h"
#include "game/flow/level/scene_loader.h"
#include "game/flow/progress/level_progress.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/flow/progress/time_tracker.h"
#include "game/foundation/sound/ormel_event_link_fast_forwarder.h"
#include "game/foundation/sound/scene_audio.h"
#include "game/front-end/host/ui_service.h"
#include "game/logic/save_service.h"
#include "qn-common/Plenvo/gamer_profile_button.h"
#include "tavik-common/core/BuildPipeline/build_info.h"
#include "tavik-common/core/Console/d.h"
#include "tavik-common/device-utils/device_utils.h"

namespace {

constexpr const char* kCategory = "GameFlow";

// Empty when there is no active scene, so code comparing it with a map path has to rule out an
// empty map path first.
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
    // Callers ask this before they touch progress, times or the scene; the "nothing changes" in
    // the log line depends on that order.
    if (PlayerProgressService::IsValid() && TimeTracker::Instance()) return true;
    D::Error(kCategory, operation, "needs the progress service and the play-time tracker; nothing changes.");
    return false;
}

}  // namespace

// For operations that cannot go on without a map. Queries such as GetCurrentLevelName read
// levelMap directly, because having no map is an ordinary answer for them and needs no error line.
const LevelMap* GameFlowService::MapFor(std::string_view operation) const {
    const LevelMap* map = levelMap.Get();
    if (map == nullptr)
        D::Error(kCategory, std::string(operation), "needs a level map on", gameObject()->name,
                 "(none is set).");
    return map;
}

void GameFlowService::StartSceneList(SceneList* sceneList) {
    // Past this check the list has at least one scene, which front() below requires.
    if (sceneList == nullptr || sceneList->scenes.empty()) {
        D::Error(kCategory, "StartSceneList: the level", NameOf(sceneList),
                 "has no scenes; nothing changes.");
        return;
    }
    if (!HasLevelServices("StartSceneList")) return;
    // From the front end this closes the front end's own play time.
    TimeTracker::Instance()->OnLevelFinished(GetCurrentLevelName());
    PlayerProgressService::Instance()->StartLevel(sceneList);
    _shouldPlayStartSequence = true;
    // Held as a copy, so the path is still usable after the load whatever becomes of the list.
    const std::string first = sceneList->scenes.front();
    LoadScene(first, true);
    // The level is looked up from the coming scene's path instead of the active scene, which need
    // not have changed yet. The name is empty when the map has no list with that path.
    TimeTracker::Instance()->ResetAllTimes(GetLevelNameFromScenePath(first));
}

void GameFlowService::ResumeSceneList(SceneList* sceneList) {
    if (sceneList == nullptr || sceneList->scenes.empty()) {
        D::Error(kCategory, "ResumeSceneList: the level", NameOf(sceneList),
                 "has no scenes; nothing changes.");
        return;
    }
    if (!HasLevelServices("ResumeSceneList")) return;
    engine::Ref<PlayerProgressService> progressService = PlayerProgressService::Instance();
    const LevelProgress* progress = progressService->GetLevelProgress(sceneList->name);
    // Checked before the tracker closes the current level, so a level that was never saved leaves
    // the running play time alone.
    if (progress == nullptr) {
        D::Error(kCategory, "ResumeSceneList: the level", NameOf(sceneList),
                 "has no saved progress; nothing changes.");
        return;
    }
    TimeTracker::Instance()->OnLevelFinished(GetCurrentLevelName());
    _shouldPlayStartSequence = true;
    // The saved checkpoint becomes the current one before the scene load is asked for.
    progressService->currentCheckpoint = progress->currentCheckpoint;
    // At least 0, since an empty list was turned away above; the clamp below therefore has a valid
    // range.
    const int last = static_cast<int>(sceneList->scenes.size()) - 1;
    // A saved index outside the list is pulled to its nearest end: with three scenes, 5 becomes 2
    // and -1 becomes 0.
    const std::string path =
        sceneList->scenes[static_cast<std::size_t>(std::clamp(progress->currentSceneIndex, 0, last))];
    // The next scene's start replays the level's music and ambience links up to it.
    OrmelEventLinkFastForwarder::shouldFastForward = true;
    LoadScene(path, true);
    // Loads the level's stored times, where a fresh start resets them.
    TimeTracker::Instance()->LoadAllTimes(GetLevelNameFromScenePath(path));
}

// Decides by the active scene's path in a fixed order: splash, ending, then the list that holds
// the scene. The special scenes come first, so they are handled as such even if a list also names
// them. The list road splits into a level's last scene, which leads to the ending or the front
// end, and any other scene, which leads to the next one.
void GameFlowService::EndCurrentScene() {
    const LevelMap* map = MapFor("EndCurrentScene");
    if (map == nullptr) return;
    const std::string path = ActivePath();
    // The empty check matters: without an active scene the path is empty too and would match an
    // unset splash.
    if (!map->splashScreen.empty() && path == map->splashScreen) {
        SceneList* first = map->sceneLists.empty() ? nullptr : map->sceneLists.front().Get();
        if (first == nullptr) {
            D::Error(kCategory, "EndCurrentScene: the level map", "\"" + map->name + "\"",
                     "has no first main level to start after the splash; nothing changes.");
            return;
        }
        // StartSceneList checks this again, but UnlockLevel already needs the progress service
        // here.
        if (!HasLevelServices("EndCurrentScene")) return;
        PlayerProgressService::Instance()->UnlockLevel(first);
        StartSceneList(first);
        return;
    }
    // Returns to the splash without the loading scene. With no splash set, the ending is treated
    // like any other path and looked up in the lists.
    if (!map->endingScene.empty() && path == map->endingScene && !map->splashScreen.empty()) {
        SceneLoader::LoadSingleScene(map->splashScreen, false);
        return;
    }
    SceneList* list = map->GetSceneListForPath(path);
    if (list == nullptr) return;
    if (!HasLevelServices("EndCurrentScene")) return;
    engine::Ref<PlayerProgressService> progress = PlayerProgressService::Instance();
    const int index = GetSceneIndexInSceneList(list, path);
    std::string target;
    if (IsLastSceneInList()) {
        const SceneList* lastMain = map->sceneLists.empty() ? nullptr : map->sceneLists.back().Get();
        // Levels are matched by name, not by pointer. Without an ending scene the last main level
        // completes like the others and goes to the front end.
        if (lastMain != nullptr && list->name == lastMain->name && !map->endingScene.empty()) {
            // The game's end: the ending scene follows, and the level is not marked complete on this road.
            SceneLoader::LoadSingleScene(map->endingScene, true);
            return;
        }
        // Sent before the tracker and the progress service close the level, so the event is built
        // from their values while the level is still open.
        SendLevelCompleteAnalytics();
        TimeTracker::Instance()->OnLevelFinished(GetCurrentLevelName());
        progress->CompleteLevel(list);
        target = map->frontEnd;
    } else {
        progress->currentCheckpoint += 1;
        // Takes the index of the scene just finished, not of the one to come.
        progress->CompleteScene(list, index);
        // In range because IsLastSceneInList was false: the active scene was found and has a
        // successor. In a list of four, index 1 leads to 2.
        target = list->scenes[static_cast<std::size_t>(index) + 1];
        // Drops the next scene's own save data before it is loaded, so it does not start from an
        // earlier visit.
        GameLogic::SaveService::RemoveSaveDataForScene(target);
        // The loading scene keeps the fade's colour on screen, with no text, and loads the next scene at
        // once.
        if (const UIService* ui = UIService::Instance(); ui != nullptr && ui->fadeImage)
            LoadingScene::cameraColor = ui->fadeImage->color;
        // This and the colour are statics that outlive the scene; the first Update of the service
        // in a later scene resets them.
        LoadingScene::textEnabled = false;
    }
    LoadScene(target, true);
}

void GameFlowService::QuitCurrentScene() {
    const LevelMap* map = MapFor("QuitCurrentScene");
    if (map == nullptr) return;
    // Read before the load is asked for, while the active scene is still the level being left.
    const std::string level = GetCurrentLevelName();
    engine::Ref<PlayerProgressService> progress = PlayerProgressService::IsValid()
                                                      ? PlayerProgressService::Instance()
                                                      : engine::Ref<PlayerProgressService>();
    engine::Ref<TimeTracker> tracker = TimeTracker::Instance();
    if (!progress || !tracker)
        D::Error(kCategory, "QuitCurrentScene: the progress service or the play-time tracker is missing;",
                 "the level's progress and play time are not stored, the front end still loads.");
    // Without the progress service the event reports checkpoint 1, the same value the front end
    // starts with.
    const std::int32_t checkpoint = progress ? progress->currentCheckpoint : 1;
    // The chunk joins level and checkpoint: a level named "Harbor" at checkpoint 3 gives
    // "Harbor_Chunk3".
    LevelFlowEvent(level, level + "_Chunk" + std::to_string(checkpoint), LevelFlowEvent::EventType::Quit)
        .PostEvent();
    if (tracker) tracker->OnLevelQuit(level);
    if (progress) {
        // The checkpoint goes into the level's progress first and is then saved; the other way
        // round the save would miss it.
        progress->UpdateCurrentCheckpointInLevelProgress();
        // The device copy follows the checkpoint at once, so a game killed in the front end resumes at
        // the checkpoint the resume file below was written for.
        progress->SavePlayerProgress(false);
    }
    if (GameLogic::SaveService::IsValid()) GameLogic::SaveService::Instance()->Save();
    // Straight to the loading scene: the front end's banks and the access button are its own business.
    const std::string frontEnd = map->frontEnd;
    SceneLoader::LoadSingleScene(frontEnd, true);
    // Reset only after the level's checkpoint has been stored above; done earlier, the level would
    // be saved at checkpoint 1.
    if (progress) progress->currentCheckpoint = 1;
    if (tracker) tracker->ResetAllTimes(GetLevelNameFromScenePath(frontEnd));
}

void GameFlowService::SendLevelCompleteAnalytics() {
    if (!PlayerProgressService::IsValid() || !TimeTracker::Instance()) return;
    engine::Ref<PlayerProgressService> progress = PlayerProgressService::Instance();
    const std::string level = GetCurrentLevelName();
    // The clock is in seconds and the level's start is taken in minutes: at 750 s with a start of
    // 10, 12.5 - 10 gives 2.5 raw minutes, which round to 2.
    const float rawMinutes = engine::Time::time() / 60.0f - TimeTracker::Instance()->timeAtBeginningOfLevel();
    const std::int32_t roundedMinutes = RoundMinutes(rawMinutes);
    const std::int32_t timesBefore = progress->GetNumTimesLevelHasBeenFinished(level);
    // The stored count goes up by one, while the event carries the count from before: the first
    // completion sends 0 and stores 1.
    progress->SetNumTimesLevelHasBeenCompleted(level, timesBefore + 1);
    TavikCommon::DeviceUtils& device = TavikCommon::DeviceUtils::Instance();
    LevelCompleteEvent(level, rawMinutes, roundedMinutes, timesBefore, device.IsHeadPhonePluggedIn(),
                       device.GetVolume())
        .PostEvent();
}

std::int32_t GameFlowService::RoundMinutes(float minutes) {
    // The default rounding mode sends halves to the even neighbour. A clock fault never overflows the cast.
    const float rounded = std::nearbyint(minutes);
    // Written as a negated comparison so that NaN, which fails every ordering, ends up here and
    // gives the minimum instead of reaching the cast.
    if (!(rounded > -2147483648.0f)) return std::numeric_limits<std::int32_t>::min();
    // The bound is 2^31 because a float cannot hold 2147483647 exactly; anything from there up
    // gives the maximum.
    if (!(rounded < 2147483648.0f)) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(rounded);
}

// Sound and button are optional: when either service is absent its step is passed over and the
// scene still loads. The roads to the splash and the ending, and quitting, call SceneLoader
// directly and skip both steps.
void GameFlowService::LoadScene(std::string_view scenePath, bool showLoadingScene) {
    if (SceneAudio::IsValid()) SceneAudio::Instance()->LoadAudioForScene(scenePath);
    if (engine::Ref<QNCommon::GamerProfileButton> button = QNCommon::GamerProfileButton::Instance())
        button->Hide();
    SceneLoader::LoadSingleScene(scenePath, showLoadingScene);
}

// Changes the scene only; unlike QuitCurrentScene it stores no progress or play time and leaves
// the checkpoint as it is.
void GameFlowService::ReloadFrontEndForDebug() {
    if (const LevelMap* map = MapFor("ReloadFrontEndForDebug")) LoadScene(map->frontEnd, true);
}

// Falls back to the scene's own name, so a scene outside the lists still has a name for times and
// events; the lookup by path below gives an empty string instead.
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

std::string GameFlowService::GetFirstSceneName() {
    engine::Ref<TavikCommon::BuildInfo> build = TavikCommon::BuildInfo::Current();
    if (!build || build->levelNames.empty()) return {};
    return build->levelNames.front();
}

bool GameFlowService::IsFirstSceneInList() const {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (scene == nullptr) return true;
    const LevelMap* map = levelMap.Get();
    const SceneList* list = map != nullptr ? map->GetSceneListForPath(scene->path) : nullptr;
    if (list == nullptr) return true;
    return !list->scenes.empty() && list->scenes.front() == scene->path;
}

// A scene in no list counts as first but not as last, so EndLevel plays no end card for it.
bool GameFlowService::IsLastSceneInList() const {
    const LevelMap* map = levelMap.Get();
    const SceneList* list = map != nullptr ? map->GetSceneListForPath(ActivePath()) : nullptr;
    // A negative index also stands for "not in the list", but the list was found through the same
    // active path, so here it means the last scene.
    return list != nullptr && GetNextSceneIndexInSceneList(list) < 0;
}

int GameFlowService::GetSceneIndexInSceneList(const SceneList* sceneList, std::string_view scenePath) {
    if (sceneList == nullptr) return -1;
    // Paths must match exactly, and a path listed twice gives its first position.
    const auto found = std::find(sceneList->scenes.begin(), sceneList->scenes.end(), scenePath);
    return found == sceneList->scenes.end() ? -1 : static_cast<int>(found - sceneList->scenes.begin());
}

int GameFlowService::GetNextSceneIndexInSceneList(const SceneList* sceneList) {
    const int index = GetSceneIndexInSceneList(sceneList, ActivePath());
    // With four scenes, index 2 gives 3, while index 3 gives -1 because 4 is past the end. The
    // index test also covers a null list, so scenes is not read through it.
    if (index < 0 || index + 1 >= static_cast<int>(sceneList->scenes.size())) return -1;
    return index + 1;
}

void GameFlowService::Update() {
    if (_firstUpdate) {
        // The developer switch that skips both cards (automated play-throughs press no continue).
        const bool skipCards = DebugSettings::GameFlowStopTitleAndEndingSequence();
        // A scene with the title card turned off leaves the request standing for a later scene;
        // only playing the card or the developer switch takes it.
        if (enableStartSequence && _shouldPlayStartSequence && !skipCards) {
            startSequence.Start();
            _shouldPlayStartSequence = false;
        } else {
            if (enableStartSequence && skipCards) _shouldPlayStartSequence = false;
            StartSequence::PlayPostTitleFFNodes();
        }
        _firstUpdate = false;
        // Runs on the first frame whether or not the card plays, so the colour and text setting of
        // the last scene change do not carry over to the next one.
        LoadingScene::ResetState();
    }
    startSequence.Update();
    // Stepped last, since this call may end the scene.
    endSequence.Update();
}

void GameFlowService::OnContinuePressed() {
    startSequence.OnContinuePressed();
    endSequence.OnContinuePressed();
}

void GameFlowService::EndLevel() {
    // Counts each request, including those that are refused or ignored below.
    ++_endLevelCalls;
    D::Log(kCategory, "EndLevel:", GetCurrentLevelName());
    if (!levelMap) {
        // A scene without a map belongs to no level, and ending such a scene changes nothing.
        D::Warn(kCategory, "EndLevel: no level map is set on", gameObject()->name,
                "so the scene belongs to no level and nothing ends.");
        return;
    }
    // If one of these conditions fails the scene ends at once; otherwise the card runs first and
    // calls EndCurrentScene itself after its last fade.
    if (!GameStart::FASTFORWARD && enableEndSequence &&
        !DebugSettings::GameFlowStopTitleAndEndingSequence() && IsLastSceneInList()) {
        // An end trigger and the photo mode's finish may both ask in one scene: the card runs once.
        if (endSequence.currentState() != EndSequence::SequenceState::Stopped) return;
        endSequence.Start();
        return;
    }
    EndCurrentScene();
}
