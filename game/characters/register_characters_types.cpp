#include "game/characters/register_characters_types.h"

#include "game/characters/ai_character.h"
#include "game/characters/ai_walker_character.h"
#include "game/characters/base_character_locomotion.h"
#include "game/foundation/services/registration.h"

void RegisterCharactersTypes() {
    RegisterComponent<BaseCharacterLocomotion>("BaseCharacterLocomotion", [](auto& t) {
        t.Field("navPermissions", &BaseCharacterLocomotion::navPermissions);
    });
    RegisterComponent<AICharacter>("AICharacter", [](auto& t) {
        t.Field("baseCharLocomotion", &AICharacter::baseCharLocomotion)
            .Field("debugId", &AICharacter::debugId)
            .Field("exitDoorFaceDistance", &AICharacter::exitDoorFaceDistance);
    });
    RegisterComponent<AIWalkerCharacter, AICharacter>("AIWalkerCharacter", [](auto& t) {
        t.Method("EnableFaceDirection", &AIWalkerCharacter::EnableFaceDirection, {"enable"})
            .Method("SetFaceTransform", &AIWalkerCharacter::SetFaceTransform, {"faceTransform"});
    });
}
