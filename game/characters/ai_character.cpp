#include "game/characters/ai_character.h"

#include <algorithm>

#include "game/world/nav/nav_graph_queries.h"
#include "game/world/nav/nav_service.h"
#include "tavik-common/core/Console/d.h"

void AICharacter::OnEnable() {
    std::erase_if(_allCharacters, [](const engine::Ref<AICharacter>& c) { return !c; });
    _allCharacters.emplace_back(this);
}

void AICharacter::OnDisable() {
    std::erase_if(_allCharacters, [this](const engine::Ref<AICharacter>& c) { return !c || c == this; });
}

bool AICharacter::CanReceiveInput() const {
    const BaseCharacterLocomotion* locomotion = baseCharLocomotion.Get();
    if (locomotion == nullptr) return true;
    // Without a navigation service there are no doors to stand on.
    const engine::Ref<NavService> service = NavService::Instance();
    if (service.Get() == nullptr) return true;
    if (const LocoStep* step = locomotion->currentStep();
        step != nullptr && NavGraphQueries::IsNavFaceOnDoor(*service, step->end.face)) {
        return false;
    }
    return !NavGraphQueries::IsNavFaceOnDoor(*service, locomotion->currentFace());
}

void AICharacter::NavigateTo(NavFace*) {
    D::Error("Unimplemented", this);
}

void AICharacter::TeleportToNav(NavFace*, engine::Transform*) {
    D::Error("Unimplemented", this);
}

void AICharacter::TeleportToNavEdge(NavFace*, NavEdge*, engine::Transform*) {
    D::Error("Unimplemented", this);
}
