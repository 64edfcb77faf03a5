#pragma once
// LoadingScene: the component of the scene "Loading", shown between two scenes. It shows a colour and
// an optional fading text while the next scene loads in the background, holds the new scene back for
// at least a second, and on the way into the front end with a signed-in profile fetches the cloud copy
// of the progress and merges it before letting the front end in (waiting at most five seconds for it).
//
// Its statics survive scene loads: game flow sets them before it changes scene, and every scene that
// carries a game flow service resets them on its first frame; the engine's reset puts them back to
// their process-start values.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/color.h"

namespace engine {
class AsyncOperation;
class Camera;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

class LevelMap;
class TextFader;

class LoadingScene : public engine::Behaviour {
  public:
    enum class LoadingSceneState { DirectLoad = 0, TextFadingIn = 1, Loading = 2 };

    /// The loading scene's name, as the build list holds it.
    static constexpr std::string_view SceneName = "Loading";
    /// The scene (name or path) the loading scene loads next; set by SceneLoader::LoadSingleScene.
    static inline std::string nextSceneToLoad;
    /// The loading camera's background; a scene that ends into the level's next one sets its fade colour.
    static inline engine::Color cameraColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    /// Whether the loading scene shows its text; a scene that ends into the level's next one clears it.
    static inline bool textEnabled = true;
    /// Set by the level graphs' social sign-in node; nothing in loading reads it.
    static inline bool attemptSignIn = false;
    /// Set by the progress reset so that the next loading scene leaves the cloud copy alone; cleared
    /// when a loading scene lets its next scene in.
    static inline bool ignoreCloudSaving = false;

    engine::Ref<LevelMap> levelMap;
    engine::Ref<engine::Camera> mainCamera;
    /// Carries the TextFader that fades the text in.
    engine::Ref<engine::Text> loadingText;

    /// Opaque black, text on, no sign-in; ignoreCloudSaving is left as it is.
    static void ResetState();
    /// The statics' process-start values (the engine's reset hook).
    static void ResetStatics();
    /// Has the engine's reset call ResetStatics; once per process, whoever asks first.
    static void InstallResetHook();

    void Start() override;
    void Update() override;

    /// A handler for the provider's sign-in notice (nothing registers it in this game): fetch again.
    void AuthenticationFinished(bool success);

    /// Whether the next scene is the front end: the front end's path holds it as a non-empty substring,
    /// so a name and a path both count.
    bool IsNextSceneLevelSelect() const;
    /// Whether the cloud record of the progress (or of the mandala) is busy; false unless the next scene
    /// is the front end and the progress service exists.
    bool IsCloudBusy() const;

    LoadingSceneState state() const { return _state; }
    float elapsedWaitTime() const { return _elapsedWaitTime; }
    bool hasLoadedFromCloud() const { return _hasLoadedFromCloud; }
    bool hasSwitchedToNextScene() const { return _hasSwitchedToNextScene; }
    const std::shared_ptr<engine::AsyncOperation>& loadOperation() const { return _loadOperation; }

    static void RegisterType(engine::TypeBuilder<LoadingScene>& builder);

  private:
    /// Whether the cloud copy may be touched: a gaming network whose provider can save to the cloud,
    /// and cloud saving not ignored.
    static bool CloudUsable();
    void FetchFromCloud();
    void LoadFromCloud();
    void HandleCloudMerge();
    void SwitchToNextScene();

    LoadingSceneState _state = LoadingSceneState::DirectLoad;
    std::shared_ptr<engine::AsyncOperation> _loadOperation;
    engine::Ref<TextFader> _textFader;
    float _elapsedWaitTime = 0.0f;
    float _minimumWaitTime = 1.0f;
    float _maximumWaitTime = 5.0f;
    bool _hasLoadedFromCloud = false;
    bool _hasSwitchedToNextScene = false;
};
