#pragma once
// GamepadVirtualCursor: a pointer driven by a gamepad over the panel. Gamepads are not read here, so
// switching it does nothing.

#include "engine/core/behaviour.h"

namespace TavikCommon {

class GamepadVirtualCursor : public engine::Behaviour {
  public:
    void EnableGamepadControls(bool use) {}
};

}  // namespace TavikCommon
