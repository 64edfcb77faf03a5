#pragma once
// RecordingCharacter: a character that only remembers the commands it is given, so tests of whatever
// commands characters can see what arrived, in order.

#include <vector>

#include "game/characters/ai_character.h"
#include "game/world/nav/nav_face.h"

class RecordingCharacter : public AICharacter {
  public:
    std::vector<NavFace*> navigatedTo;
    std::vector<NavFace*> teleportedTo;

    void NavigateTo(NavFace* destination) override { navigatedTo.push_back(destination); }
    void TeleportToNav(NavFace* destination, engine::Transform*) override {
        teleportedTo.push_back(destination);
    }
};
