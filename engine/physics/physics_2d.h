#pragma once
// Physics2D: steps the enabled 2-D bodies after each fixed step, in the order they were enabled, by
// semi-implicit Euler (velocity first, then position from the new velocity).

#include "engine/math/vector2.h"

namespace engine {

class Rigidbody2D;

class Physics2D {
  public:
    static constexpr Vector2 kDefaultGravity{0.0f, -9.81f};

    static Vector2 gravity();
    static void SetGravity(const Vector2& value);

    /// Hooks the stepping into the frame's after-fixed-step phase. The first body's set-up calls it;
    /// Engine::Reset drops the hook, and the next body installs it again.
    static void Install();
    static bool installed();

    /// One step of every simulated body (the frame calls it with the fixed step).
    static void Simulate(float step);

    // Engine-internal: the bodies' registration.
    static void AddBody(Rigidbody2D* body);
    static void RemoveBody(Rigidbody2D* body);
};

}  // namespace engine
