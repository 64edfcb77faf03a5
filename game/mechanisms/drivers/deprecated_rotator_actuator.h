#pragma once
// DEPRECATED_RotatorActuator: the turned object of an older rotator. Its driver hands it a target
// rotation in the object's parent space; the kinds differ in how they reach it.

#include "engine/math/quaternion.h"
#include "game/mechanisms/drivers/actuator.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class DEPRECATED_RotatorActuator : public Actuator {
  public:
    /// Stores the target (local space); the kinds that turn at once also turn there.
    virtual void SetTargetOrientation(engine::Quaternion targetOrientation);
    virtual engine::Quaternion GetTargetOrientation() const { return _targetOrientation; }
    /// SetTargetOrientation, then the object jumps there whatever the kind.
    virtual void ForceTargetOrientation(engine::Quaternion targetOrientation);

    static void RegisterType(engine::TypeBuilder<DEPRECATED_RotatorActuator>& builder);

  protected:
    DEPRECATED_RotatorActuator() = default;

    engine::Quaternion _targetOrientation = engine::Quaternion::identity;
};
