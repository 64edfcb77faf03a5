#pragma once
// TotemCharacter: the draggable totem's locomotion. Navigation only tells it from other characters.

#include "game/characters/base_character_locomotion.h"

class TotemCharacter : public BaseCharacterLocomotion {
  public:
    /// True while a finger holds the totem.
    bool touched = false;
};
