#include "game/characters/ai_character.h"

#include <algorithm>

#include "tavik-common/core/Console/d.h"

void AICharacter::OnEnable() {
    std::erase_if(_allCharacters, [](const engine::Ref<AICharacter>& c) { return !c; });
    _allCharacters.emplace_back(this);
}

void AICharacter::OnDisable() {
    std::erase_if(_allCharacters, [this](const engine::Ref<AICharacter>& c) { return !c || c == this; });
}

void AICharacter::NavigateTo(NavFace*) { D::Error("Unimplemented", this); }

void AICharacter::TeleportToNav(NavFace*, engine::Transform*) { D::Error("Unimplemented", this); }

void AICharacter::TeleportToNavEdge(NavFace*, NavEdge*, engine::Transform*) { D::Error("Unimplemented", this); }
