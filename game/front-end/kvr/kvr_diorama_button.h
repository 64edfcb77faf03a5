#pragma once
// KVRDioramaButton: a tappable world object of the special chapter's diorama. In its first frame it
// moves to where the screen's bottom-left corner meets the plane through its parent, facing the game
// camera, plus a local offset; it does not follow later changes of screen size. As a touch driver it
// takes taps (its click list) and swallows drags that begin on it.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "engine/ui/ui_event.h"
#include "game/foundation/input/i_touch_driver.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class KVRDioramaButton : public engine::Behaviour, public ITouchDriver {
  public:
    bool buttonEnabled = true;
    /// The plane the button is placed on passes through this transform.
    engine::Ref<engine::Transform> _buttonParent;
    engine::Vector3 _localOffset{0.0f, 0.0f, 0.0f};
    engine::UIEvent<> _onClick;

    void Update() override;

    void TouchBegan(GameTouch&) override {}
    void TouchStationary(GameTouch&) override {}
    void TouchMoved(GameTouch&) override {}
    void TouchEnded(GameTouch&) override {}
    void OnTap(GameTouch& touch) override;
    bool Enabled() override { return buttonEnabled; }
    bool CanHandleTap(GameTouch&) override { return true; }
    bool CanHandleDrag(GameTouch&) override { return true; }
    std::string GetDriverName() override;

    bool positionUpdated() const { return _positionUpdated; }

    static void RegisterType(engine::TypeBuilder<KVRDioramaButton>& builder);

  private:
    void PlaceAtScreenCorner();

    bool _positionUpdated = false;
};
