#pragma once
// TotemPole: the older draggable totem. Unlike TotemCharacter it only steps along links the graph
// already has, one face at a time while its touch driver (TotemTouchDriver) drags it, and stops on
// release.

#include <vector>

#include "engine/math/vector3.h"
#include "game/characters/base_character_locomotion.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class TotemPole : public BaseCharacterLocomotion {
  public:
    /// Totem blockers veto its steps.
    static constexpr std::int32_t kTotemBlockerType = 4;

    /// Steps per second.
    float speed = 10.0f;

    bool dragged() const { return _dragged; }
    engine::Vector3 targetScreenPos() const { return _targetScreenPos; }

    void LateUpdate() override;
    void OnDrawGizmos() const;

    /// Stands on the face nearest the pole and gathers the scene's other locomotions.
    void SetUp();
    /// The step stands on the face (no end face) and the pole is placed on it.
    void Teleport(NavFace* face);
    /// Aims the step at the linked neighbour nearest the target on screen.
    void CalculateNextStep();
    /// Stands on the face of the step's current half and lets go of the drag.
    void Stop();
    void SetDrag(bool drag) { _dragged = drag; }
    void SetTargetPosition(engine::Vector3 position) { _targetScreenPos = position; }
    bool IsAnyCharacterOnNavFace(const NavFace* face) const;
    /// The face's depth offset (edges included) as a world offset along the camera's view.
    static engine::Vector3 GetDepthOffsetFromFace(const NavFace* face);

    static void RegisterType(engine::TypeBuilder<TotemPole>& builder);

  private:
    void PlaceOn(const NavFace* face);

    engine::Vector3 _targetScreenPos{0.0f, 0.0f, 0.0f};
    bool _dragged = false;
    std::vector<engine::Ref<BaseCharacterLocomotion>> _allCharacters;
    bool _firstUpdate = true;
    /// Kept between frames, so a drag allocates nothing.
    std::vector<NavFace*> _connectedFaces;
};
