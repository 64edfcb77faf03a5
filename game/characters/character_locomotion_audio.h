#pragma once
// CharacterLocomotionAudio: the sound component of a walking character. Only its mute switch is
// declared so far; the movement sounds it starts and stops come with the characters.

#include "engine/core/behaviour.h"

class CharacterLocomotionAudio : public engine::Behaviour {
  public:
    bool mute() const { return _mute; }
    /// Stores a changed value; setting the value it already has does nothing.
    void SetMute(bool value) {
        if (value != _mute) _mute = value;
    }

  private:
    bool _mute = false;
};
