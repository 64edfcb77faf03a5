#pragma once
// LevelSelectWheelFace: one face of the level wheel, carrying one level button. The wheel moves it
// between the drum (its scene parent) and the hidden container as the drum turns.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine
class Mover;
class LevelSelectWheelController;

class LevelSelectWheelFace : public engine::Behaviour {
  public:
    /// Slot minus the faces before the first level's face; negative for the faces before it.
    int faceIndex = 0;
    /// Kept for the scene; nothing reads it.
    engine::Ref<Mover> wheelMover;
    /// Whether the face is on the drum.
    bool isVisible = false;
    /// The face's scene parent (the drum), recorded at its start step.
    engine::Ref<engine::Transform> initialParent;

    void Start() override;
    void Init(LevelSelectWheelController& controller);

    /// Records the scene parent and puts the face on the drum's ring (local x 0), once. The wheel calls
    /// it before it first moves the face, so a wheel laid out before the faces' own start steps ran
    /// still knows where each face belongs.
    void TakeInitialPose();

    static void RegisterType(engine::TypeBuilder<LevelSelectWheelFace>& builder);

  private:
    bool _initialPoseTaken = false;
};
