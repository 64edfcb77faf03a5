#pragma once
// Actuator: the marker base of every actuator of the older dragger and rotator family. A driver holds
// one by this type and asks it for the kind it needs.

#include "engine/core/behaviour.h"

class Actuator : public engine::Behaviour {
  protected:
    Actuator() = default;
};
