#pragma once
// AITotemCharacter: the character face of a totem, through which doors, logic nodes and level scripts
// command it. Its locomotion is the totem: a teleport goes straight to the totem's own teleport, with no
// behaviour to tell, and it never uses doors. Every other command keeps the base answer, so walking,
// edge teleports, animations and the hat report "Unimplemented" and Stop does nothing.

#include "game/characters/ai_character.h"

class AITotemCharacter : public AICharacter {
  public:
    bool CanUseDoors() const override { return false; }
    /// The totem's teleport to the face; nothing without a locomotion.
    void TeleportToNav(NavFace* destination, engine::Transform* facingDir) override;
};
