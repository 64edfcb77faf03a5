#pragma once
// DragHistory: the recent positions of a drag and the glide momentum made from them on release.

#include <vector>

#include "engine/math/vector3.h"

class DragHistory {
  public:
    struct Datum {
        float time = 0.0f;
        engine::Vector3 point;
    };

    /// Seconds of drag kept; also the fixed span the release momentum is measured over.
    static constexpr float kHistoryDuration = 0.2f;
    static constexpr float kDefaultDecayRate = 3.0f;
    static constexpr float kDefaultDecayRefSpeed = 80.0f;

    DragHistory() : DragHistory(kDefaultDecayRate, kDefaultDecayRefSpeed) {}
    DragHistory(float decayRate, float decayRefSpeed);

    /// Slowdown in units per second per second once a glide runs.
    float decayRate = kDefaultDecayRate;
    float decayRefSpeed = kDefaultDecayRefSpeed;
    /// Writes a trace line per step to the log.
    bool debugMe = false;

    void AddDatum(float time, engine::Vector3 point);
    /// On the first call after a drag turns the history into momentum; later calls slow the glide.
    void DecayMomentum(float timestep);
    void DecayMomentum(float timestep, float now);
    void ClearMomentum();
    engine::Vector3 momentum() const { return _momentum; }

  private:
    void Trace(const char* text) const;

    std::vector<Datum> _history;
    float _historyDuration = kHistoryDuration;
    engine::Vector3 _momentum{0.0f, 0.0f, 0.0f};
};
