/*
 * Keeps the loaded sound banks in step with the scenes being played and sends the scene's start,
 * stop and startup events. On set-up an instance copies the process-wide bank list; loads add to
 * that copy, the delayed unload pass removes from it, and destruction writes it back. The next
 * instance therefore has to be set up after the previous one is destroyed, or it would start from
 * an old list. The names of needed banks come from the sound-bank map, and loads and unloads go to
 * the middleware's sound engine.
 */
#include "game/foundation/sound/scene_audio.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/characters/character_locomotion_audio.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/mechanisms/mover/mover.h"
#include "platform/audio/sound_engine.h"
#include "tavik-common/core/General/scene_search.h"

namespace {

struct ProcessState {
    std::vector<std::string> persistantLoadedBanks;
    bool loadedGlobalBank = false;
    bool sentGameStartupEvent = false;
};

ProcessState& P() {
    // The initialiser runs on the first call, so the reset hook is added once. The hook itself
    // calls P() later, when state already exists, and puts both flags and the bank list back to
    // their starting values.
    static ProcessState state = [] {
        engine::Engine::AddResetHook([] { P() = ProcessState{}; });
        return ProcessState{};
    }();
    return state;
}

std::string ActiveScenePath() {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene != nullptr ? scene->path : std::string();
}

/// A bank that failed to load is not recorded, so a later scene tries it again and the unload pass
/// never asks to unload it; the middleware has logged the failure.
bool LoadBank(std::string_view fileName, bool decode, bool saveDecoded) {
    const platform::audio::BankResult result =
        platform::audio::SoundEngine::Get().LoadBank(fileName, decode, saveDecoded);
    // AlreadyLoaded counts as success, so a bank the middleware already holds still enters the
    // list and can be unloaded later.
    return result == platform::audio::BankResult::Success ||
           result == platform::audio::BankResult::AlreadyLoaded;
}

bool Holds(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

void SceneAudio::Awake() {
    Service<SceneAudio>::Awake();
    // The bus is set before the object is registered because registration applies the current bus
    // at once.
    AudioEventManager::SetSendBus(defaultSendBus);
    AudioEventManager::RegisterObject(gameObject());
    ProcessState& process = P();
    // Taken before any load below: copying afterwards would overwrite the names LoadAudioForScene
    // had just appended.
    loadedLevelBanks = process.persistantLoadedBanks;
    // Later scenes load nothing here: game flow loaded their banks before switching to them.
    if (!process.loadedGlobalBank) {
        process.loadedGlobalBank = true;
        LoadBank(kGlobalSoundbank, decodeBanks, saveDecodedBanks);
        LoadAudioForScene(ActiveScenePath());
    }
    _unloadTimer = 0.0f;
    _unloadPassDone = false;
}

void SceneAudio::Update() {
    if (_unloadPassDone) return;
    _unloadTimer += engine::Time::deltaTime();
    // With a delay of 4 and frames of 0.5 seconds, the eighth update brings the timer to 4.0,
    // which is no longer below the delay, so the pass runs then.
    if (_unloadTimer < UnloadDelay) return;
    _unloadPassDone = true;
    UnloadExpiredSoundbanks(ActiveScenePath());
}

void SceneAudio::OnDestroy() {
    P().persistantLoadedBanks = loadedLevelBanks;
    Service<SceneAudio>::OnDestroy();
}

void SceneAudio::LoadAudioForScene(std::string_view scenePath) {
    for (const std::string& bank : GetSoundbanksForScene(scenePath)) {
        // The list grows inside the loop, so a needed list of A, A, B loads A once: the second A
        // is already held.
        if (Holds(loadedLevelBanks, bank)) continue;
        if (LoadBank(bank, decodeBanks, saveDecodedBanks)) loadedLevelBanks.push_back(bank);
    }
}

void SceneAudio::SendStartEvent() {
    ProcessState& process = P();
    if (!process.sentGameStartupEvent) {
        process.sentGameStartupEvent = true;
        AudioEventManager::PostEvent(GAME_STARTUP_EVENT, gameObject());
    }
    AudioEventManager::PostEvent(startEvent, gameObject());
}

void SceneAudio::SendStopEvent() {
    AudioEventManager::PostEvent(stopEvent, gameObject());
}

void SceneAudio::ResetPauseMenuAudioState() {
    AudioEventManager::PostEvent(PAUSE_MENU_RESET_EVENT);
}

void SceneAudio::StopLevelAudio() {
    std::vector<Mover*> movers;
    TavikCommon::FindAllInLoadedScenes(movers);
    for (Mover* mover : movers)
        if (mover->isActiveAndEnabled()) AudioEventManager::StopAudio(mover->gameObject());
    std::vector<CharacterLocomotionAudio*> footsteps;
    TavikCommon::FindAllInLoadedScenes(footsteps);
    for (CharacterLocomotionAudio* audio : footsteps)
        if (audio->isActiveAndEnabled()) AudioEventManager::StopAudio(audio->gameObject());
}

std::vector<std::string> SceneAudio::GetSoundbanksForScene(std::string_view scenePath) const {
    std::vector<std::string> banks;
    // Without a map the result is empty, which makes the unload pass drop every recorded bank.
    if (const SoundbankMap* map = soundBankMap.Get()) map->AppendSoundbanksForScene(scenePath, banks);
    return banks;
}

void SceneAudio::UnloadExpiredSoundbanks(std::string_view scenePath) {
    const std::vector<std::string> needed = GetSoundbanksForScene(scenePath);
    // Every entry is considered, the last one included: a bank appended last is as unneeded as any.
    for (std::size_t i = 0; i < loadedLevelBanks.size();) {
        if (Holds(needed, loadedLevelBanks[i])) {
            ++i;
            continue;
        }
        platform::audio::SoundEngine::Get().UnloadBank(loadedLevelBanks[i]);
        // Erasing moves the next entry into slot i, so i stays put. With A, B, C loaded and B
        // needed, A goes, B is kept at 0, then C goes from 1.
        loadedLevelBanks.erase(loadedLevelBanks.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

const std::vector<std::string>& SceneAudio::persistantLoadedBanks() {
    // Banks a living SceneAudio has loaded or unloaded are reflected here after its destruction.
    return P().persistantLoadedBanks;
}

void SceneAudio::RegisterType(engine::TypeBuilder<SceneAudio>& builder) {
    builder.Field("startEvent", &SceneAudio::startEvent)
        .Field("stopEvent", &SceneAudio::stopEvent)
        .Field("defaultSendBus", &SceneAudio::defaultSendBus)
        .Field("UnloadDelay", &SceneAudio::UnloadDelay)
        .Field("soundBankMap", &SceneAudio::soundBankMap)
        .Field("decodeBanks", &SceneAudio::decodeBanks)
        .Field("saveDecodedBanks", &SceneAudio::saveDecodedBanks)
        .Method("LoadAudioForScene", &SceneAudio::LoadAudioForScene, {"scenePath"})
        .Method("SendStartEvent", &SceneAudio::SendStartEvent)
        .Method("SendStopEvent", &SceneAudio::SendStopEvent)
        .StaticMethod("ResetPauseMenuAudioState", &SceneAudio::ResetPauseMenuAudioState)
        .Method("StopLevelAudio", &SceneAudio::StopLevelAudio);
}
