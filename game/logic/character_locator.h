#pragma once
// CharacterLocator: a place in the scene where a checkpoint puts a character: on the walkable face
// nearest the locator, facing along the locator's transform.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

class AICharacter;

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class CharacterLocator : public engine::Behaviour {
  public:
    /// The character to place; none logs and places nothing.
    engine::Ref<AICharacter> character;
    /// Authoring: show the character's place even when the locator is not selected.
    bool preview = false;

    /// Teleports the character's locomotion to the nearest walkable face, facing along the locator; a
    /// totem's face transforms follow at once. Without a character, a face or a locomotion: one
    /// "SaveResume" error line and nothing moves.
    void TeleportCharacter();

    /// Authoring view, drawn when `preview` is set: the character's mesh at the locator in a blue tint,
    /// a marker line above it and the locator icon.
    void OnDrawGizmos() const;
    /// The same view for a selected locator without `preview`.
    void OnDrawGizmosSelected() const;

    static void RegisterType(engine::TypeBuilder<CharacterLocator>& builder);

  private:
    void DrawPreview() const;
};

}  // namespace GameLogic
