#pragma once
// DeveloperPanelTouchHelper: the panel's view of the engine's touches.

#include "engine/input/input.h"
#include "engine/math/vector2.h"

namespace TavikCommon {

class DeveloperPanelTouchHelper {
  public:
    static int touchCount() { return engine::Input::touchCount(); }
    static engine::Touch GetTouch(int index) { return engine::Input::GetTouch(index); }
    static int GetFingerId(const engine::Touch& touch) { return touch.fingerId; }
    static engine::Vector2 GetScreenPosition(const engine::Touch& touch) { return touch.position; }
    /// The engine's touch input is always on.
    static void EnsureEnabled() {}
    static void Disable() {}
};

}  // namespace TavikCommon
