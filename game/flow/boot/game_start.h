#pragma once
// GameStart: the component of the boot scene, the first scene the engine opens. On its first frame it
// builds the process-wide services on the persistent object "GlobalComponents" and the persistent sound
// listener; on its second it hands over to the subscription launcher scene, which calls LoadFirstScene
// once its start-up is done. The boot flags are process-wide, so a second GameStart in the same process
// does nothing past its verification step; the engine's reset clears them.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/flow/boot/app_data_verifier.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

class LevelMap;

class GameStart : public engine::Behaviour {
  public:
    /// Set while a synchronous replay runs (resume to a checkpoint, level-select rebuild, checkpoint
    /// play-through), clear otherwise; read at the moment of each call. While set, every timed effect
    /// jumps to its end state and makes no sound.
    static inline bool FASTFORWARD = false;
    /// Set by the first per-frame step of the process.
    static inline bool firstUpdateRun = false;
    /// Set when the launcher scene is asked for.
    static inline bool firstSceneLoaded = false;
    /// A development start (the host's --start-scene): when set, LoadFirstScene reads the stored progress
    /// as always, then loads this scene through the loading scene instead of choosing the first scene,
    /// once: the call takes it.
    static inline std::string startSceneOverride;

    static constexpr std::string_view GLOBAL_COMPONENTS_NAME = "GlobalComponents";
    static constexpr std::string_view AUDIO_LISTENER_NAME = "AudioListener";
    /// The subscription edition's launcher scene.
    static constexpr std::string_view LAUNCHER_SCENE_NAME = "PlenvoLogin";
    static constexpr int kTargetFrameRate = 60;

    /// Not read by boot: the level map is always taken from the live game flow service.
    engine::Ref<LevelMap> levelMap;
    std::unique_ptr<AppDataVerifier> appDataVerifier = std::make_unique<AppDataVerifier>();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// The object "GlobalComponents", made empty when there is none.
    static engine::GameObject* GetGlobalComponent();
    /// Attaches the localisation service to "GlobalComponents" once, with the never-bold languages.
    static void AddGameTextService();
    /// The persistent services and the sound listener; the argument is not used.
    static void FirstGameUpdate(GameStart* gameStart);
    static void SetQualitySettingForDevice();
    /// Chooses and loads the first scene the player sees: the splash, the first main level while it is
    /// not completed, or the front end. The stored progress is read first, whichever it is.
    static void LoadFirstScene();
    /// A native dialog's answer; nothing asks one in this game.
    void OnClickAndroidDialog(const std::string& arguments);

    /// The boot flags' process-start values (the engine's reset hook); FASTFORWARD is its setter's.
    static void ResetStatics();
    /// Has the engine's reset call ResetStatics; once per process, whoever asks first.
    static void InstallResetHook();

    static void RegisterType(engine::TypeBuilder<GameStart>& builder);
};
