#pragma once
// WorldTapObject: a trigger fired by tapping its object in the world. It is a touch driver that takes
// taps and no drags, and never polls. Declared so far in the least form the front end's continue button
// needs: a tap fires the trigger once while it is enabled; repeating triggers come with the triggers
// work.

#include <string>

#include "game/foundation/input/i_touch_driver.h"
#include "game/logic/trigger.h"

namespace GameLogic {

class WorldTapObject : public Trigger, public ITouchDriver {
  public:
    void TouchBegan(GameTouch&) override {}
    void TouchStationary(GameTouch&) override {}
    void TouchMoved(GameTouch&) override {}
    void TouchEnded(GameTouch&) override {}
    void OnTap(GameTouch&) override { OnTapAction(); }
    bool Enabled() override { return true; }
    bool CanHandleTap(GameTouch&) override { return true; }
    bool CanHandleDrag(GameTouch&) override { return false; }
    std::string GetDriverName() override;

    /// Fires the trigger's on-action when it is enabled and has not fired; returns whether it fired.
    virtual bool OnTapAction();
};

}  // namespace GameLogic
