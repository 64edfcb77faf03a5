#pragma once
// TotemTouchDriver: the touch driver of the older totem (TotemPole): it passes the drag and the finger's
// position to the pole every frame and stops the pole on release.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "game/foundation/input/i_touch_driver.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine
class TotemPole;

class TotemTouchDriver : public engine::Behaviour, public ITouchDriver {
  public:
    engine::Ref<TotemPole> totem;

    bool dragActive() const { return _dragActive; }

    void Update() override;

    void TouchBegan(GameTouch&) override {}
    void TouchStationary(GameTouch&) override {}
    void TouchMoved(GameTouch& touch) override;
    void TouchEnded(GameTouch& touch) override;
    void OnTap(GameTouch&) override {}
    bool Enabled() override { return true; }
    bool CanHandleTap(GameTouch&) override { return false; }
    bool CanHandleDrag(GameTouch&) override { return true; }
    std::string GetDriverName() override;

    static void RegisterType(engine::TypeBuilder<TotemTouchDriver>& builder);

  private:
    bool _dragActive = false;
    engine::Vector2 _lastTouchPos{0.0f, 0.0f};
};
