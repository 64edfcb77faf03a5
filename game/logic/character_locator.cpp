#include "game/logic/character_locator.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "game/characters/ai_character.h"
#include "game/characters/base_character_locomotion.h"
#include "game/characters/totem_character.h"
#include "game/characters/totem_nav_updater.h"
#include "game/world/nav/nav_service.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

void CharacterLocator::TeleportCharacter() {
    const std::string& locatorName = gameObject()->name;
    AICharacter* target = character.Get();
    if (target == nullptr) {
        D::Error("SaveResume", "CharacterLocator: " + locatorName + " doesn't have a character selected",
                 this);
        return;
    }
    const engine::Ref<NavService> nav = NavService::Instance();
    NavFace* face = nav ? nav->GetNavClosestToWorldPoint(transform()->position()) : nullptr;
    if (face == nullptr) {
        D::Error("SaveResume",
                 "CharacterLocator: " + locatorName + " couldn't find a nav face in it's world position",
                 this);
        return;
    }
    BaseCharacterLocomotion* locomotion = target->baseCharLocomotion.Get();
    if (locomotion == nullptr) {
        D::Error("SaveResume", "CharacterLocator: " + locatorName + " has a character without a locomotion",
                 this);
        return;
    }
    locomotion->Teleport(face, transform());
    if (auto* totem = dynamic_cast<TotemCharacter*>(locomotion))
        if (TotemNavUpdater* updater = totem->totemNavUpdator.Get()) updater->UpdateTotemFaceTransforms();
}

void CharacterLocator::RegisterType(engine::TypeBuilder<CharacterLocator>& builder) {
    builder.Field("character", &CharacterLocator::character).Field("preview", &CharacterLocator::preview);
}

}  // namespace GameLogic
