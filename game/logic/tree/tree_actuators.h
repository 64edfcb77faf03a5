#pragma once
// Slider actuators of the tree levels: an older slider hands them the local position for its
// displacement, and they read its length. PosMoveActuator moves its object along a pose chain as a leaf
// grows; ScaleActuator scales its object with the length, and a character standing on one of the
// object's faces grows with it, between 1 and 3 times its size.

#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "game/mechanisms/drivers/deprecated_dragger_actuator.h"

namespace engine {
class GameObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine
class CharacterLocomotion;
class NavFaceHolder;

namespace GameLogic {

class PosMoveActuator : public DEPRECATED_DraggerActuator {
  public:
    std::vector<engine::Ref<engine::GameObject>> targetPositions;
    engine::Ref<engine::Transform> initPos;
    /// Off: the world rotation is reset to identity at each move.
    bool rotate = true;
    bool doLineRenderer = true;

    void SetTargetPosition(engine::Vector3 targetPosition) override;

    static void RegisterType(engine::TypeBuilder<PosMoveActuator>& builder);
};

class ScaleActuator : public DEPRECATED_DraggerActuator {
  public:
    float initScale = 1.0f;
    float scaleFactor = 1.0f;
    /// Off: the world rotation is set to baseRotation at each move.
    bool rotate = true;
    engine::Vector3 baseRotation{-90.0f, 0.0f, 0.0f};
    engine::Ref<CharacterLocomotion> character;
    bool scaleVeylaIfOn = false;

    void SetTargetPosition(engine::Vector3 targetPosition) override;

    static void RegisterType(engine::TypeBuilder<ScaleActuator>& builder);

  private:
    /// Reused by each move, so a slider held still allocates nothing.
    std::vector<NavFaceHolder*> _holders;
};

}  // namespace GameLogic
