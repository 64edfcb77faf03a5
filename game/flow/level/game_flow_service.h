#pragma once
// GameFlowService: the per-scene controller of the level road. It starts a level from its first scene,
// resumes it at the saved scene and checkpoint, and answers where the active scene stands in its level.
// Every scene on the road carries one, holding the shared level map.
//
// The title-card request is the one piece of its state that crosses a scene change: set before every
// level start or resume, it is taken by the first scene that may play the title card.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "game/flow/level/end_sequence.h"
#include "game/flow/level/start_sequence.h"
#include "game/flow/map/level_map.h"
#include "tavik-common/core/General/service.h"

class GameFlowService : public Service<GameFlowService> {
  public:
    /// The registered service or none, without a log line.
    static engine::Ref<GameFlowService> Instance() { return LiveInstance(); }

    /// Set in the scene.
    engine::Ref<LevelMap> levelMap;
    /// Whether this scene may play the title card.
    bool enableStartSequence = true;
    /// Whether this scene plays the end card before its level ends.
    bool enableEndSequence = true;
    /// The title card; its durations are stored with the component.
    StartSequence startSequence;
    /// The end card; its durations are stored with the component.
    EndSequence endSequence;

    /// On the first frame: the title card when one is requested and allowed (taking the request; the
    /// developer switch that skips the cards takes it without playing), else
    /// the first fast-forward post-title node; then the loading scene's statics are reset. Every frame,
    /// the first included: both cards step.
    void Update() override;
    /// The continue button of either card; each acts only while it waits for it.
    void OnContinuePressed();

    /// Fresh start of a level from its first scene, through the loading scene. A missing progress
    /// service or play-time tracker, or a list with no scenes, is logged and changes nothing.
    void StartSceneList(SceneList* sceneList);
    /// Resume at the level's saved scene and checkpoint. A level without saved progress is logged and
    /// changes nothing.
    void ResumeSceneList(SceneList* sceneList);

    /// The end of the active scene without the end card: the splash starts the first main level, the
    /// ending goes to the splash, a level's last scene completes the level (or, on the last main level
    /// with an ending, goes to the ending) and any other scene moves on to the next one of its level.
    /// A scene in no level: nothing.
    void EndCurrentScene();
    /// Sends "levelComplete" for the current level and counts the completion in memory; nothing without
    /// the progress service or the play-time tracker.
    void SendLevelCompleteAnalytics();
    /// Minutes rounded to the nearest whole one, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
    static std::int32_t RoundMinutes(float minutes);

    /// The coming scene's sound banks, the access button hidden, then the scene change.
    void LoadScene(std::string_view scenePath, bool showLoadingScene);
    /// The front end through the loading scene.
    void ReloadFrontEndForDebug();

    /// The name of the level (scene list) holding the active scene's path; else the active scene's
    /// own name.
    std::string GetCurrentLevelName() const;
    /// The name of the level holding the path; empty when none does (or there is no map).
    std::string GetLevelNameFromScenePath(std::string_view scenePath) const;
    std::string GetFrontEndScenePath() const;
    /// The level name of the front end; empty when no list holds it.
    std::string GetFrontEndSceneName() const;
    /// Entry 0 of the build's scene names; empty when the build names none.
    static std::string GetFirstSceneName();

    /// True when no scene list of the level map holds the active scene (or there is no map), or the active
    /// scene is scene 0 of its list.
    bool IsFirstSceneInList() const;
    /// True when the active scene is the last of its list; false when no list holds it.
    bool IsLastSceneInList() const;
    /// Position of the path in the list's scenes; -1 when absent or no list.
    static int GetSceneIndexInSceneList(const SceneList* sceneList, std::string_view scenePath);
    /// Index of the scene after the active one; -1 when the active scene is not in the list or is its last.
    static int GetNextSceneIndexInSceneList(const SceneList* sceneList);

    /// Set or clear the title-card request.
    static void ForceStartSequence() { _shouldPlayStartSequence = true; }
    static void ForceStartSequenceOff() { _shouldPlayStartSequence = false; }
    static bool shouldPlayStartSequence() { return _shouldPlayStartSequence; }

    /// Ends the active scene: on the last scene of a level the end card plays first (not in a replay,
    /// nor when this scene has it turned off, nor while the developer switch that skips the title and end
    /// cards is on), and ends the scene once faded out. A request while the
    /// end card runs is ignored.
    void EndLevel();
    /// How many times EndLevel was asked for in this service's life.
    int endLevelCalls() const { return _endLevelCalls; }

    /// Leaves the level for the front end through the loading scene: sends "levelFlow" (Quit) with the
    /// level and its chunk, stores the level's play time, its checkpoint and the scene's resume file, then
    /// starts the front end's count with the checkpoint back at 1. Without a level map nothing changes;
    /// a missing progress service or play-time tracker is logged and its steps are passed over, so the
    /// player still leaves the (already faded) level.
    void QuitCurrentScene();

  private:
    /// The level map, or none after an error line naming what needed it.
    const LevelMap* MapFor(std::string_view operation) const;

    static inline bool _shouldPlayStartSequence = true;
    bool _firstUpdate = true;
    int _endLevelCalls = 0;
};
