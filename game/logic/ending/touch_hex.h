#pragma once
// TouchHex: one draggable piece of the hex ending. At most one piece is held at a time; the drawn
// length grows each drag step by how far the piece lags behind the finger (so a finger held still
// still adds length while the piece catches up), and a drag that ends with the length at 1 or more
// finishes the ending for the rest of the scene. The shared state is reset by every piece's start step
// and by the engine's reset.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/foundation/input/i_touch_driver.h"

namespace engine {
class Camera;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class TouchHex : public engine::Behaviour, public ITouchDriver {
  public:
    /// The piece being dragged, or none.
    static engine::Ref<TouchHex> activeTouchHex;
    /// A long enough drag has ended; stays set for the scene.
    static bool hexHasHappened;
    /// Accumulated drag progress; 1 means enough.
    static float normalizedDrawnLength;

    /// The world length that counts as 1.
    float minLengthToFinish = 25.0f;
    /// Follow time constant, in seconds.
    float lazyfollow = 0.1f;

    void Start() override;

    void TouchBegan(GameTouch& touch) override;
    void TouchStationary(GameTouch& touch) override { DragStep(touch); }
    void TouchMoved(GameTouch& touch) override { DragStep(touch); }
    void TouchEnded(GameTouch& touch) override;
    void OnTap(GameTouch& touch) override {}
    bool Enabled() override { return true; }
    bool CanHandleTap(GameTouch& touch) override { return false; }
    bool CanHandleDrag(GameTouch& touch) override { return true; }
    bool CanHandleMultiTouch() const { return false; }
    std::string GetDriverName() override { return "TouchHex"; }

    bool isActive() const { return _isActive; }

    /// Clears the shared state (every start step, and the engine's reset).
    static void ResetSharedState();

    static void RegisterType(engine::TypeBuilder<TouchHex>& builder);

  private:
    void DragStep(const GameTouch& touch);

    engine::Ref<engine::Camera> _camera;
    bool _isActive = false;
    float _cameraForwardDistance = 0.0f;
};

}  // namespace GameLogic
