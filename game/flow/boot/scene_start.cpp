/*
 * Sets a scene up once, on its first frame, and afterwards saves when the application loses focus
 * or quits. The set-up runs from frame rate and sound links through the save to scene audio and
 * the mute state, passing over the save and scene audio when their services are absent.
 */
#include "game/flow/boot/scene_start.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "game/flow/boot/game_start.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/progress/shared_player_prefs.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/foundation/sound/ormel_event_link_fast_forwarder.h"
#include "game/foundation/sound/scene_audio.h"
#include "game/logic/save_service.h"

void SceneStart::Update() {
    if (_firstUpdateRun) return;
    FirstSceneUpdate();
    _firstUpdateRun = true;
}

void SceneStart::FirstSceneUpdate() {
    GameStart::SetQualitySettingForDevice();
    OrmelEventLinkFastForwarder::FastForwardUpToCurrentScene();
    if (const engine::Ref<GameLogic::SaveService> save = GameLogic::SaveService::Instance()) {
        // A scene that belongs to no level counts as first, as it does without a game flow service.
        const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
        save->needsToPlayPostTitleSequence = !flow || flow->IsFirstSceneInList();
        save->Load();
    }
    if (SceneAudio::IsValid()) {
        SceneAudio::Instance()->SendStartEvent();
        SceneAudio::ResetPauseMenuAudioState();
    }
    InitialiseAudioMuteState();
}

// Repeats the SceneAudio check because this is also registered as a static method and can be
// called outside the first-frame set-up.
void SceneStart::InitialiseAudioMuteState() {
    if (!SceneAudio::IsValid()) return;
    // A missing key reads as 1, so sound starts on; any stored value but 1 mutes it.
    const bool on = SharedPlayerPrefs::GetInt(kAudioOnKey, 1) == 1;
    AudioEventManager::PostEvent(on ? kUnmuteEvent : kMuteEvent, SceneAudio::Instance()->gameObject());
}

void SceneStart::OnApplicationFocus(bool hasFocus) {
    // Mobile systems can end a background application without a quit call, so losing focus may be
    // the last chance to save.
    if (hasFocus) return;
    if (const engine::Ref<GameLogic::SaveService> save = GameLogic::SaveService::Instance()) save->Save();
}

void SceneStart::OnApplicationQuit() {
    if (const engine::Ref<GameLogic::SaveService> save = GameLogic::SaveService::Instance()) save->Save();
}

void SceneStart::RegisterType(engine::TypeBuilder<SceneStart>& builder) {
    builder.StaticMethod("InitialiseAudioMuteState", &SceneStart::InitialiseAudioMuteState);
}
