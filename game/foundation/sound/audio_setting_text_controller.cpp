/*
 * Keeps the audioOn flag in step with a stored preference, a label and an image. Start loads the
 * flag from the store and shows it. InvertAudioSettings flips the flag first, so that the redraw,
 * the stored number, the sound event and the analytics report after it all read the new value.
 * Start posts no mute or unmute event.
 */
#include "game/foundation/sound/audio_setting_text_controller.h"

#include "game/editions/analytics/events/audio_mute_state_event.h"
#include "game/flow/progress/shared_player_prefs.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "tavik-common/core/Console/d.h"

bool AudioSettingTextController::IsAudioOnInPrefs() {
    return SharedPlayerPrefs::GetInt(AudioPrefString, kAudioOnValue) == kAudioOnValue;
}

void AudioSettingTextController::Start() {
    // A missing label is reported but does not end the method: the setting is still read and
    // SetText still changes the image.
    if (!audioGameText) D::Error("Audio", "The sound setting has no label to show its state", this);
    audioOn = IsAudioOnInPrefs();
    SetText();
}

void AudioSettingTextController::SetText() {
    // The image is handled before the label because a missing label ends the method.
    if (engine::Image* image = audioImage.Get()) image->overrideSprite = audioOn ? onImage : offImage;
    GameText* label = audioGameText.Get();
    if (label == nullptr) return;
    label->textId = audioOn ? textIdOn : textIdOff;
    label->RefreshTextData();
    label->UpdateDisplayText();
}

void AudioSettingTextController::InvertAudioSettings() {
    audioOn = !audioOn;
    SetText();
    SharedPlayerPrefs::SetInt(AudioPrefString, audioOn ? kAudioOnValue : kAudioOffValue);
    // Chosen by the flipped flag: when the sound was on, audioOn is now false, 0 has been stored
    // and "game_all_mute" is posted.
    AudioEventManager::PostEvent(audioOn ? unmuteAudioEvent : muteAudioEvent, gameObject());
    SharedPlayerPrefs::Save();
    AudioMuteStateEvent(audioOn).PostEvent();
}

void AudioSettingTextController::RegisterType(engine::TypeBuilder<AudioSettingTextController>& builder) {
    builder.Field("textIdOn", &AudioSettingTextController::textIdOn)
        .Field("textIdOff", &AudioSettingTextController::textIdOff)
        .Field("onImage", &AudioSettingTextController::onImage)
        .Field("offImage", &AudioSettingTextController::offImage)
        .Field("audioGameText", &AudioSettingTextController::audioGameText)
        .Field("audioImage", &AudioSettingTextController::audioImage)
        .Field("audioOn", &AudioSettingTextController::audioOn)
        .Method("SetText", &AudioSettingTextController::SetText)
        .Method("InvertAudioSettings", &AudioSettingTextController::InvertAudioSettings);
}
