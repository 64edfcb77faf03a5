/*
 * Turns the sound state into text on construction, then sends it as a single key and value.
 */
#include "game/editions/analytics/events/audio_mute_state_event.h"

#include "game/editions/analytics/game_analytics.h"

AudioMuteStateEvent::AudioMuteStateEvent(bool isAudioOn) : _isAudioOn(isAudioOn ? "True" : "False") {}

void AudioMuteStateEvent::PostEvent() const {
    GameAnalytics::LogEventWithVars(EVENT_NAME, {IS_AUDIO_ON, _isAudioOn});
}
