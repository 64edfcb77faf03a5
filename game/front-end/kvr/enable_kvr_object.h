#pragma once
// EnableKVRObject: activates its own object in its set-up step. Set-up runs only for an object that
// is already active, so in this engine it changes nothing; scenes keep it for the marker it is.

#include "engine/core/behaviour.h"

class EnableKVRObject : public engine::Behaviour {
  public:
    void Awake() override;
};
