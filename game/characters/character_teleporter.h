#pragma once
// CharacterTeleporter: a marker that scene logic uses to put a character on the face nearest to it.

#include "engine/core/behaviour.h"
#include "engine/reflect/type_builder.h"

class AICharacter;

namespace engine {
class GameObject;
}

class CharacterTeleporter : public engine::Behaviour {
  public:
    /// Teleports the scene's default character (the navigation input's).
    void Teleport();
    /// Teleports the first character found on the object or its active children; nothing when there is
    /// none.
    void TeleportCharacter(engine::GameObject* character);

    static void RegisterType(engine::TypeBuilder<CharacterTeleporter>& builder);

  private:
    /// To the face nearest this marker, with no facing transform.
    void TeleportToHere(AICharacter& character);
};
