#pragma once
// DEPRECATED_RotatorLinearActuator: an older rotator's turned object that stands on its target at once.

#include "game/mechanisms/drivers/deprecated_rotator_actuator.h"

class DEPRECATED_RotatorLinearActuator : public DEPRECATED_RotatorActuator {
  public:
    void SetTargetOrientation(engine::Quaternion targetOrientation) override;
};
