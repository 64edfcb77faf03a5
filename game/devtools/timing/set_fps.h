#pragma once
// SetFps: sets the application's target frame rate; bound to a control or called by name.

#include "engine/core/behaviour.h"

class SetFps : public engine::Behaviour {
  public:
    void SetFpsTo(int fps);
};
