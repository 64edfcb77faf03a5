/*
 * Logs an analytics event carrying the audio state as the text "True" or "False", fixed at
 * construction.
 */
#include "game/editions/audio_mute_state_event.h"

#include "game/editions/game_analytics.h"

AudioMuteStateEvent::AudioMuteStateEvent(bool isAudioOn) : _isAudioOn(isAudioOn ? "True" : "False") {}

void AudioMuteStateEvent::PostEvent() const {
    GameAnalytics::LogEventWithVars(EVENT_NAME, {IS_AUDIO_ON, _isAudioOn});
}
