#pragma once
// SceneStart: every game scene's start-up component. On the scene's first frame it sets the frame rate,
// replays the level's earlier audio event links after a resume, tells the save service whether the title
// card must play the normal post-title logic (the scene is the first of its level), has it read and replay
// the scene's resume file, posts the start sounds and the player's mute state; when the app loses focus
// or quits it has the save service write the file. Its per-frame step must come before the game flow
// service's and every GameStartNode's (the execution-order table sees to it), so the replay runs before the
// title card reads the flag and before an entry node plays itself for real.

#include <string_view>

#include "engine/core/behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class SceneStart : public engine::Behaviour {
  public:
    void Start() override { _firstUpdateRun = false; }
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

    static constexpr std::string_view kAudioOnKey = "AudioOn";
    static constexpr std::string_view kMuteEvent = "game_all_mute";
    static constexpr std::string_view kUnmuteEvent = "game_all_unmute";

    /// The player's "AudioOn" (1 when absent): 1 posts the unmute event, anything else the mute event, on
    /// the scene-audio object.
    static void InitialiseAudioMuteState();

    bool firstUpdateRun() const { return _firstUpdateRun; }

    static void RegisterType(engine::TypeBuilder<SceneStart>& builder);

  private:
    void FirstSceneUpdate();

    bool _firstUpdateRun = false;
};
