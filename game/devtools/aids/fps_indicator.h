#pragma once
// FPSIndicator: a frame-rate meter of two needles, the last second's average and the last frame, each
// placed along local x from -1 (0 fps) to 1 (90 fps or more). Hidden until toggled; the developer
// overlay's "Toggle FPS" row drives it. Times are real time, so a paused game still shows its rate.

#include "engine/core/behaviour.h"
#include "engine/core/transform.h"

class FPSIndicator : public engine::Behaviour {
  public:
    static constexpr int kFullScaleFps = 90;

    engine::Ref<engine::Transform> avgDial;
    engine::Ref<engine::Transform> minDial;

    void Start() override;
    void Update() override;

    /// Shows or hides the meter; on showing, both measuring windows restart now.
    void ToggleVisibility();
    /// Each direct child with a mesh renderer gets it enabled exactly when isVisible.
    void SetVisibilityOfAllRenderers(bool isVisible);
    void UpdateFrameCount();

    bool isVisible() const { return _isVisible; }

  private:
    static void PlaceNeedle(const engine::Ref<engine::Transform>& dial, float fps);

    float _timeLastFrame = 0.0f;
    float _timeLastAverage = 0.0f;
    int _numFramesSinceLastAverage = 0;
    bool _isVisible = false;
};
