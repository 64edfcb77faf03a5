#pragma once
// AudioMuteStateEvent: the analytics event sent whenever the player switches sound on or off.

#include <string>

class AudioMuteStateEvent {
  public:
    static constexpr const char* EVENT_NAME = "audioMuteState";
    static constexpr const char* IS_AUDIO_ON = "IsAudioOn";

    explicit AudioMuteStateEvent(bool isAudioOn);

    /// Sends "audioMuteState" with "IsAudioOn" = "True" or "False"; nothing without a provider.
    void PostEvent() const;

  private:
    std::string _isAudioOn;
};
