#pragma once
// GameTouch: one finger, or the pointer standing in for finger 0, as the touch router hands it to
// touch drivers. The router keeps one record per finger for the whole scene and refills it on every
// frame the finger is read, so a driver must copy what it wants to keep past the call.

#include <cstdint>
#include <optional>

#include "engine/input/input_device.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game/foundation/input/i_touch_driver.h"
#include "game/foundation/services/interface_ref.h"

class GameTouch {
  public:
    explicit GameTouch(std::int32_t fingerId = 0) : fingerId(fingerId) {}

    std::int32_t fingerId;
    /// Screen pixels from the bottom-left.
    engine::Vector2 position;
    /// Where the current touch began.
    engine::Vector2 startPosition;
    engine::Vector2 deltaPosition;
    /// The ray-cast hit on the driver the router accepted last for this touch.
    engine::Vector3 startWorldPosition;
    float deltaTime = 0.0f;
    std::int32_t tapCount = 0;
    /// Never Canceled: the router reads a cancelled touch as ended.
    engine::TouchPhase phase = engine::TouchPhase::Ended;
    /// True only while a recognised tap is being delivered, until the record is next filled.
    bool isTap = false;

    engine::Vector2 previousPosition() const { return position - deltaPosition; }

    void AssignDriver(ITouchDriver* driver) { _driver = InterfaceRef<ITouchDriver>(driver); }
    /// The owning driver, or null (also once the owner was destroyed).
    ITouchDriver* GetDriver() const { return _driver.Get(); }

    /// Fills the record from an engine touch.
    GameTouch& InstantiateWithTouch(const engine::Touch& touch);
    /// Fills the record from the pointer; Moved turns into Stationary when the pointer did not move.
    /// Delta time and tap count keep their values.
    GameTouch& InstantiateWithPosition(engine::Vector2 position, engine::TouchPhase phase);

  private:
    InterfaceRef<ITouchDriver> _driver;
    /// Pointer-made touches only: where the pointer stood when the record was last filled.
    std::optional<engine::Vector2> _lastPosition;
};
