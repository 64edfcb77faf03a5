#pragma once
// BundleVersionText: writes the build's bundle version into the label on its object (a UI text, a 3D
// text or both) at its start step.

#include "engine/core/behaviour.h"

class BundleVersionText : public engine::Behaviour {
  public:
    void Start() override;
};
