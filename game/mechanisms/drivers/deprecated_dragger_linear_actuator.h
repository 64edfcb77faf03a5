#pragma once
// DEPRECATED_DraggerLinearActuator: an older dragger's moved object that stands on its target at once.

#include "game/mechanisms/drivers/deprecated_dragger_actuator.h"

class DEPRECATED_DraggerLinearActuator : public DEPRECATED_DraggerActuator {
  public:
    void SetTargetPosition(engine::Vector3 targetPosition) override;
};
