#pragma once
// Momentum: the rate of change of one value (a displacement or an angle) over the last 0.2 s of game
// time, from the samples it was given.
//
// The history is a fixed ring: while game time stands still (time scale 0) samples never age out, so
// once the ring is full the oldest one gives way instead of the list growing frame after frame.

#include <cstddef>
#include <vector>

#include "game/mechanisms/mover/mechanisms_constants.h"

class Momentum {
  public:
    struct Datum {
        float time = 0.0f;
        float val = 0.0f;
    };

    Momentum();

    /// Appends the sample, then drops every sample more than 0.2 s older than it.
    void AddDatum(float time, float val);
    /// Units per second at the current game time; 0 for an empty history. Adds a sample at that time
    /// with the newest value, so a value that stood still for 0.2 s reads 0 even if nothing sampled it.
    float GetMomentum();
    /// The same at the given game time.
    float GetMomentum(float now);
    void ClearMomentum();

    std::size_t HistoryCount() const { return _count; }
    static constexpr std::size_t HistoryCapacity() { return kMomentumHistoryCapacity; }

  private:
    const Datum& FromOldest(std::size_t index) const;
    void DropOldest();

    std::vector<Datum> _history;  ///< ring storage, sized once
    std::size_t _oldest = 0;
    std::size_t _count = 0;
    float _historyDuration;
};
