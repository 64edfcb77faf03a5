#pragma once
// GearDriver: couples one mover to another so the output follows the input. Only the two ends of the
// coupling are declared here; the movers read them to collect their gears and to pass locks along.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

class Mover;

class GearDriver : public engine::Behaviour {
  public:
    engine::Ref<Mover> moverInput;
    /// The mover that follows; a locked output locks the input when the input asks for it.
    engine::Ref<Mover> moverOutput;
};
