#pragma once
// IDebugCursorDrawer: the developer tools' on-screen debug cursor, as the cursor simulator uses it. The
// tools live above this library, so the game installs a factory at start-up that attaches its drawer
// to an object; without one, nothing is drawn.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace TavikCommon {

class IDebugCursorDrawer {
  public:
    virtual ~IDebugCursorDrawer() = default;
    /// Queues a square of side `size` times the smaller screen side, centred on `position` (pixels from
    /// the bottom-left), for this frame's on-screen drawing.
    virtual void Draw(engine::Vector2 position, engine::Color colour, float size) = 0;

    /// Attaches a drawer to the object and returns it (a behaviour that implements this interface).
    using Factory = engine::Behaviour* (*)(engine::GameObject& host);
    /// Null removes the factory.
    static void SetFactory(Factory factory) { _factory = factory; }
    static Factory factory() { return _factory; }

  private:
    inline static Factory _factory = nullptr;
};

}  // namespace TavikCommon
