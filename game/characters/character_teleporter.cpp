/*
 * Both entry points end in TeleportToHere, which asks the nav service for the face closest to this
 * marker and hands it to the character. Teleport takes the navigation input's default character,
 * while TeleportCharacter looks for one on the object it is given. A missing default character or
 * face is logged as an error, but an object without a character is passed over silently.
 */
#include "game/characters/character_teleporter.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/characters/ai_character.h"
#include "game/world/nav/nav_input.h"
#include "game/world/nav/nav_service.h"
#include "tavik-common/core/Console/d.h"

void CharacterTeleporter::Teleport() {
    const NavInput* input = NavInput::Instance();
    AICharacter* character = input != nullptr ? input->defaultCharacter.Get() : nullptr;
    if (character == nullptr) {
        D::Error("Nav", "CharacterTeleporter: the scene has no default character to teleport", this);
        return;
    }
    TeleportToHere(*character);
}

void CharacterTeleporter::TeleportCharacter(engine::GameObject* character) {
    if (character == nullptr) return;
    if (AICharacter* found = character->GetComponentInChildren<AICharacter>()) TeleportToHere(*found);
}

void CharacterTeleporter::TeleportToHere(AICharacter& character) {
    NavFace* face = nullptr;
    // Without a service the face stays null and reports the same error as a search that finds
    // nothing.
    if (engine::Ref<NavService> service = NavService::Instance())
        face = service->GetNavClosestToWorldPoint(transform()->position());
    if (face == nullptr) {
        D::Error("Nav", "CharacterTeleporter found no face to teleport to", this);
        return;
    }
    character.TeleportToNav(face, nullptr);
}

void CharacterTeleporter::RegisterType(engine::TypeBuilder<CharacterTeleporter>& builder) {
    builder.Method("Teleport", &CharacterTeleporter::Teleport)
        .Method("TeleportCharacter", &CharacterTeleporter::TeleportCharacter, {"character"});
}
