#pragma once
// SceneAudio: the scene's sound service. Its object is the default target of every sound event; it
// sets the scene's reverb bus, posts the scene's start and stop events, and manages the middleware's
// sound banks: the global bank once per process, and per-scene banks chosen by the sound-bank map,
// loaded by game flow before a scene is entered and unloaded UnloadDelay seconds (scaled time) after
// the next scene's set-up when that scene does not need them.
//
// The loaded-bank list is one per process: each SceneAudio takes it in its set-up step and hands it
// back on destruction, so the banks one scene appended are seen by the next.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/reflect/type_builder.h"
#include "game/foundation/sound/soundbank_map.h"
#include "tavik-common/core/General/service.h"

class SceneAudio : public Service<SceneAudio> {
  public:
    static constexpr std::string_view GAME_STARTUP_EVENT = "game_startup";
    static constexpr std::string_view PAUSE_MENU_RESET_EVENT = "game_pause_state_initialise";
    /// Loaded by the first SceneAudio of the process and never unloaded.
    static constexpr std::string_view kGlobalSoundbank = "Varrow_Global.bnk";
    /// Long enough for the previous scene's sounds to have finished with their banks.
    static constexpr float kDefaultUnloadDelay = 4.0f;

    /// Posted when the scene starts; empty posts nothing.
    std::string startEvent;
    /// Posted when game flow leaves the scene; empty posts nothing.
    std::string stopEvent;
    std::string defaultSendBus;
    /// Seconds of scaled time after the set-up step at which unneeded banks are unloaded.
    float UnloadDelay = kDefaultUnloadDelay;
    /// None: no scene needs a bank of its own.
    engine::Ref<SoundbankMap> soundBankMap;
    bool decodeBanks = false;
    bool saveDecodedBanks = false;

    /// Bank file names in load order (the global bank is not among them).
    std::vector<std::string> loadedLevelBanks;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// Loads, and records, every bank the scene needs that is not loaded yet.
    void LoadAudioForScene(std::string_view scenePath);
    /// "game_startup" on the first call in the process, then startEvent, on its own object.
    void SendStartEvent();
    void SendStopEvent();
    /// Posts "game_pause_state_initialise" on the scene audio object.
    static void ResetPauseMenuAudioState();
    /// Stops every sound on the objects of the scene's active movers, then on those of its active
    /// footstep audio components.
    void StopLevelAudio();
    /// The banks the scene needs, in map order; a bank appears once per scene list that holds the path.
    std::vector<std::string> GetSoundbanksForScene(std::string_view scenePath) const;
    /// Unloads, and forgets, every loaded bank the scene does not need.
    void UnloadExpiredSoundbanks(std::string_view scenePath);

    /// Whether the unload pass of this scene has run.
    bool unloadPassDone() const { return _unloadPassDone; }
    /// The process-wide list carried between scenes.
    static const std::vector<std::string>& persistantLoadedBanks();

    static void RegisterType(engine::TypeBuilder<SceneAudio>& builder);

  private:
    float _unloadTimer = 0.0f;
    bool _unloadPassDone = false;
};
