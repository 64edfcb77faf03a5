#pragma once
// IntegrationTestSteps: what the integration tests share: the scene they start from, the active
// scene's path, ending the current scene through its game flow, clearing the saved files, and the
// time-out lines. The tests act in development builds only: they delete saves and reset progress.

#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

class IntegrationTestSteps {
  public:
    static constexpr std::string_view kCoreScene = "Scenes/Core/Core";

    /// The active scene's path; empty when there is none.
    static std::string ActiveScenePath();
    /// The current scene's game flow ends its level's scene; logged when the scene has none.
    static void EndCurrentScene();
    /// Deletes every file directly inside the persistent data folder; its sub-folders stay.
    static void RemoveAllFiles();
    /// The scene's sequencer is playing a graph.
    static bool SequencerPlaying();
    /// False, logged once per object, outside development builds.
    static bool Allowed(const engine::GameObject* testObject, bool& warned);
    /// "TIMEOUT OCCURED FOR TEST" + the object's name, then the given line + the active scene's path.
    static void LogTimeout(const engine::GameObject* testObject, std::string_view failure);
    /// The six items of a scene that is not the expected one.
    static void LogWrongScene(std::string_view expected);
};
