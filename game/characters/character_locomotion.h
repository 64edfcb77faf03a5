#pragma once
// CharacterLocomotion: the stepped animator locomotion, which the animator's step states drive. Only
// the feed of a step state's progress is declared so far; the stepped locomotion's work fills it in.

#include "game/characters/base_character_locomotion.h"

class CharacterLocomotion : public BaseCharacterLocomotion {
  public:
    /// The normalised time of the step state playing; it grows past 1 when the state runs on.
    virtual void SetRootMotionStateProgress(float) {}
};
