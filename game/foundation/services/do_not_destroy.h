#pragma once
// DoNotDestroy: marks its object's root to persist across scene loads, with every component on it.

#include "engine/core/behaviour.h"

class DoNotDestroy : public engine::Behaviour {
  public:
    void Awake() override;
};
