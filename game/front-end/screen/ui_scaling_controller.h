#pragma once
// UIScalingController: at start, lets every canvas scaler of the scene match the screen's height on a
// tablet-wide or landscape screen, and its width on a phone held upright.

#include "engine/core/behaviour.h"

class UIScalingController : public engine::Behaviour {
  public:
    /// Wider than 3 inches; a device that reports no density counts as wide.
    static bool IsTablet();

    void Start() override;
};
