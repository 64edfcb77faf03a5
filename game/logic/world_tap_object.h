#pragma once
// WorldTapObject: a trigger fired by tapping its object in the world. It never polls its sensors; a tap
// fires it on, once for a one-shot one, every time for a repeatable one.

#include <string>

#include "game/foundation/input/i_touch_driver.h"
#include "game/logic/trigger.h"

namespace GameLogic {

class WorldTapObject : public Trigger, public ITouchDriver {
  public:
    /// Tapping, not polling, fires it.
    void Update() override {}

    void TouchBegan(GameTouch&) override {}
    void TouchStationary(GameTouch&) override {}
    void TouchMoved(GameTouch&) override {}
    void TouchEnded(GameTouch&) override {}
    void OnTap(GameTouch&) override { OnTapAction(); }
    bool Enabled() override { return true; }
    bool CanHandleTap(GameTouch&) override { return true; }
    bool CanHandleDrag(GameTouch&) override { return false; }
    std::string GetDriverName() override;

    /// Fires on when enabled and either repeatable or not on yet; whether it fired.
    virtual bool OnTapAction();
};

}  // namespace GameLogic
