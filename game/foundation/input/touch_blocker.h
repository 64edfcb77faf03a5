#pragma once
// TouchBlocker: swallows touches on its collider, so drivers behind it are not reached. The router
// treats a blocker's moving touch as unowned: a blocker holds a drag only until the finger moves.

#include <string>

#include "engine/core/behaviour.h"
#include "game/foundation/input/i_hoverable.h"
#include "game/foundation/input/i_touch_driver.h"

class TouchBlocker : public engine::Behaviour, public ITouchDriver, public QNCommon::IHoverable {
  public:
    void TouchBegan(GameTouch& touch) override {}
    void TouchStationary(GameTouch& touch) override {}
    void TouchMoved(GameTouch& touch) override {}
    void TouchEnded(GameTouch& touch) override {}
    void OnTap(GameTouch& touch) override {}
    bool Enabled() override { return true; }
    bool CanHandleTap(GameTouch& touch) override { return true; }
    bool CanHandleDrag(GameTouch& touch) override { return true; }
    /// Its scene object's name.
    std::string GetDriverName() override;

    void OnHover() override {}
    void OnHoverEnd() override {}
};
