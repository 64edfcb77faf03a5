#pragma once
// DEPRECATED_DraggerActuator: the moved object of an older dragger. Its driver hands it a target in
// the object's parent space; the kinds differ in how they reach it. Level scripting derives its own
// kinds from it, overriding SetTargetPosition.

#include "engine/math/vector3.h"
#include "game/mechanisms/drivers/actuator.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class DEPRECATED_DraggerActuator : public Actuator {
  public:
    /// Stores the target (local space); the kinds that move at once also move there.
    virtual void SetTargetPosition(engine::Vector3 targetPosition);
    engine::Vector3 GetTargetPosition() const { return _targetPosition; }
    /// SetTargetPosition, then the object jumps there whatever the kind.
    void ForceTargetPosition(engine::Vector3 targetPosition);

    static void RegisterType(engine::TypeBuilder<DEPRECATED_DraggerActuator>& builder);

  protected:
    DEPRECATED_DraggerActuator() = default;

    engine::Vector3 _targetPosition;
};
