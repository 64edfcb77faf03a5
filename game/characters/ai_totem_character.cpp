/*
 * Passes a teleport order to the locomotion with both arguments unchanged, leaving the placing to
 * it.
 */
#include "game/characters/ai_totem_character.h"

#include "game/characters/base_character_locomotion.h"

void AITotemCharacter::TeleportToNav(NavFace* destination, engine::Transform* facingDir) {
    if (BaseCharacterLocomotion* locomotion = baseCharLocomotion.Get())
        locomotion->Teleport(destination, facingDir);
}
