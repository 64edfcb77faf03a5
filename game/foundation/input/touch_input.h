#pragma once
// TouchInput: the touch reader of the input service. Each enabled frame it reads finger 0 into its
// record, runs the finger's tap recogniser's timeout, and routes every record of the frame to its owner
// by phase. A new touch where a tap is possible is watched by the tap recogniser; otherwise it goes at
// once to the nearest enabled drag driver under the finger. Touchable colliders lie on layer 0.
//
// Everything it routes with is made once in Initalise and reused, so a frame allocates nothing.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/ray.h"
#include "engine/math/vector2.h"
#include "engine/physics/raycast_hit.h"
#include "game/foundation/input/game_touch.h"
#include "game/foundation/input/tap_settings.h"
#include "game/foundation/input/touch_tap_driver.h"
#include "game/foundation/services/interface_ref.h"
#include "qn-common/Cursor/i_cursor_listener.h"

namespace engine {
class Camera;
}

class TouchInput {
  public:
    /// Only fingers with an id below it are read: the game is played with one finger.
    static constexpr std::int32_t MAX_FINGERS_TO_UPDATE = 1;
    /// The ray-cast hit buffer: more colliders than any level stacks under one point.
    static constexpr std::int32_t RAYCAST_CAPACITY = 100;

    /// Whether a moving touch with no owner (or held by a blocker) looks for a drag driver under the finger.
    bool interactionOnMove = false;
    TapSettings tapSettings;

    /// Makes the records and recognisers (again); the listener may be null.
    void Initalise(QNCommon::ICursorListener* cursorListener);
    bool initialised() const { return _initialised; }

    /// The frame step: read, hover, timeouts, routing.
    void Update();
    void ReadInput();

    /// The finger's record, or null for a finger that is not read.
    GameTouch* GetTouchForFingerId(std::int32_t fingerId);
    /// The finger's tap recogniser, or null.
    TouchTapDriver* GetTapDriverForFingerId(std::int32_t fingerId);

    /// Queues the record for this frame's routing unless its pointer is over UI. A record is queued
    /// once per frame, whichever reader offers it again.
    bool AddGameTouchToCurrentIfNotOverGUI(GameTouch& touch);
    bool IsOverUI(std::int32_t fingerId) const;

    /// The nearest enabled driver under the screen point that accepts a tap (or a drag); for a tap, none
    /// when the best walkable face lies nearer the camera than that driver's hit.
    ITouchDriver* RayCastTouch(GameTouch& touch, engine::Vector2 screenPosition, bool tap);
    /// Hands the touch to the driver under the point (a drag driver, unless the record is a tap).
    void AssignTouchInWorld(GameTouch& touch, engine::Vector2 screenPosition);
    /// Landscape pointer hover: the nearest enabled hoverable driver under the point hears OnHover.
    void RayCastHover(engine::Vector2 screenPosition);

    void OnTouchBegan(GameTouch& touch);
    void OnTouchStationary(GameTouch& touch);
    void OnTouchMoved(GameTouch& touch);
    void OnTouchEnded(GameTouch& touch);
    void OnTap(GameTouch& touch);
    void OnTapRejected(GameTouch& touch);
    /// Ends every finger's touch through its owner: a touch its recogniser still watches completes as a tap.
    void EndAllTouches();

    /// 1 << layer 0: the only layer the router ray casts.
    std::int32_t mask() const { return _mask; }

  private:
    /// Casts into _hits; the number of hits, 0 without a camera.
    int CastFromCamera(engine::Vector2 screenPosition, engine::Ray& ray);
    /// A record's pointer over UI at its end: its owner lets go now, or it would never hear the end.
    void EndOverUI(GameTouch& touch);

    InterfaceRef<QNCommon::ICursorListener> _cursorListener;
    std::array<std::optional<GameTouch>, MAX_FINGERS_TO_UPDATE> _touches;
    std::vector<GameTouch*> _currFrameTouches;
    std::array<std::optional<TouchTapDriver>, MAX_FINGERS_TO_UPDATE> _tapDrivers;
    std::array<engine::RaycastHit, RAYCAST_CAPACITY> _hits;
    std::int32_t _touchableLayer = 0;
    std::int32_t _mask = 0;
    bool _initialised = false;
};
