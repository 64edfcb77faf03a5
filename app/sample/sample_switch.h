#pragma once
// SampleSwitch: the sample level's switch, a world tap object that keeps the answer to each tap, so the
// host's report can say which taps fired it and which it refused.

#include <vector>

#include "game/logic/world_tap_object.h"

class SampleSwitch : public GameLogic::WorldTapObject {
  public:
    bool OnTapAction() override {
        const bool fired = WorldTapObject::OnTapAction();
        _tapAnswers.push_back(fired);
        return fired;
    }

    /// Whether each tap so far fired the switch, oldest first.
    const std::vector<bool>& tapAnswers() const { return _tapAnswers; }

  private:
    std::vector<bool> _tapAnswers;
};
