/*
 * Registers the base locomotion and the base AI character, with the fields that can be set by
 * name, unless they are registered already.
 */
#include "game/characters/register_character_types.h"

#include <string>

#include "engine/core/behaviour.h"
#include "engine/reflect/type_registry.h"
#include "game/characters/ai_character.h"
#include "game/characters/base_character_locomotion.h"
#include "game/foundation/services/register_foundation_types.h"

void RegisterCharacterTypes() {
    using engine::TypeRegistry;
    const std::string m(kGameModule);
    // The check makes a repeated call harmless and leaves an earlier registration as it stands,
    // with the base and fields it was given there.
    if (engine::Unregistered<BaseCharacterLocomotion>()) {
        TypeRegistry::Register<BaseCharacterLocomotion>("BaseCharacterLocomotion", m)
            .Base<engine::Behaviour>()
            .Field("navPermissions", &BaseCharacterLocomotion::navPermissions);
    }
    if (engine::Unregistered<AICharacter>()) {
        TypeRegistry::Register<AICharacter>("AICharacter", m)
            .Base<engine::Behaviour>()
            .Field("baseCharLocomotion", &AICharacter::baseCharLocomotion)
            .Field("debugId", &AICharacter::debugId)
            .Field("exitDoorFaceDistance", &AICharacter::exitDoorFaceDistance);
    }
}
