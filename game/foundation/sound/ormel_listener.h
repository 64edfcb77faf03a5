#pragma once
// OrmelListener: makes its object the sound middleware's listener (the object gains its per-object
// component when it has none); the listener goes when the component does.

#include "engine/core/behaviour.h"

class OrmelListener : public engine::Behaviour {
  public:
    void Awake() override;
    void OnDestroy() override;
};
