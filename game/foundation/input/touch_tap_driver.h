#pragma once
// TouchTapDriver: one finger's tap recogniser. The router makes it the owner of a touch that might be
// a tap; it then either fires the tap or rejects it (moved too far or too fast, or held too long), and
// the router hands a rejected touch on to a drag driver. Distances are measured in screen pixels at
// the game camera's scale, taken once when the recogniser is made.

#include <cstdint>
#include <functional>
#include <string>

#include "game/foundation/input/i_touch_driver.h"
#include "game/foundation/input/tap_settings.h"

class GameTouch;

class TouchTapDriver final : public ITouchDriver {
  public:
    enum class State : std::int32_t { Possible = 0, Began = 1 };

    /// Fraction of maxDuration after which the speed test starts: earlier, a finger's average speed
    /// says little.
    static constexpr float kVelocityCheckDelayFraction = 0.25f;

    /// Keeps the settings by reference: they belong to the touch reader and outlive the recogniser.
    explicit TouchTapDriver(const TapSettings& settings);

    /// Raised with the watched touch; the touch reader is the one subscriber of each.
    std::function<void(GameTouch&)> tapFired;
    std::function<void(GameTouch&)> tapRejected;

    void TouchBegan(GameTouch& touch) override;
    void TouchStationary(GameTouch& touch) override {}
    void TouchMoved(GameTouch& touch) override;
    void TouchEnded(GameTouch& touch) override;
    void OnTap(GameTouch& touch) override {}
    bool Enabled() override { return true; }
    bool CanHandleTap(GameTouch& touch) override { return true; }
    bool CanHandleDrag(GameTouch& touch) override { return true; }
    std::string GetDriverName() override { return "TouchTapDriver"; }

    /// The timeout; the touch reader calls it each enabled frame.
    void Update();

    /// True when the finger strayed too far and the tap was rejected.
    bool CheckForDistanceRejection(GameTouch& touch);
    /// True when the finger moved too fast and the tap was rejected.
    bool CheckForVelocityRejection(GameTouch& touch);
    void Reset();

    State state() const { return _state; }
    std::int32_t numTaps() const { return _numTaps; }
    const GameTouch* monitoredTouch() const { return _monitoredTouch; }
    float pixelsPerWorldUnit() const { return _pixelsPerWorldUnit; }

  private:
    void Reject();

    const TapSettings& _settings;
    float _pixelsPerWorldUnit;
    State _state = State::Possible;
    /// A record of the touch reader, which owns both it and this recogniser.
    GameTouch* _monitoredTouch = nullptr;
    float _startTime = 0.0f;
    std::int32_t _numTaps = 0;
};
