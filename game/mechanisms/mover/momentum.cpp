/*
 * Keeps timed samples in a ring described by a start index and a count, and divides the change in
 * value between the oldest and newest by their time apart.
 */
#include "game/mechanisms/mover/momentum.h"

#include "engine/core/time.h"
#include "game/mechanisms/mover/mechanisms_constants.h"

Momentum::Momentum() : _history(kMomentumHistoryCapacity), _historyDuration(kMomentumHistoryDuration) {}

const Momentum::Datum& Momentum::FromOldest(std::size_t index) const {
    // With 500 slots and the oldest at 498, index 3 wraps to slot 1.
    return _history[(_oldest + index) % _history.size()];
}

void Momentum::DropOldest() {
    _oldest = (_oldest + 1) % _history.size();
    --_count;
}

void Momentum::AddDatum(float time, float val) {
    // Makes room first, as a full ring would otherwise overwrite its oldest sample while still
    // counting it.
    if (_count == _history.size()) DropOldest();
    _history[(_oldest + _count) % _history.size()] = Datum{time, val};
    ++_count;
    while (_count > 0 && time - FromOldest(0).time > _historyDuration) DropOldest();
}

float Momentum::GetMomentum() {
    return GetMomentum(engine::Time::time());
}

float Momentum::GetMomentum(float now) {
    if (_count == 0) return 0.0f;
    // Asking for the rate changes the history. With 2 at 1.0 s and 3 at 1.0625 s, asking at 1.125
    // s gives 1 / 0.125 = 8.
    AddDatum(now, FromOldest(_count - 1).val);
    const Datum& oldest = FromOldest(0);
    const Datum& newest = FromOldest(_count - 1);
    const float valueDifference = newest.val - oldest.val;
    const float timeDifference = newest.time - oldest.time;
    // Samples taken at one and the same time would divide by zero.
    if (valueDifference != 0.0f && timeDifference != 0.0f) return valueDifference / timeDifference;
    return 0.0f;
}

void Momentum::ClearMomentum() {
    // Old samples stay in storage, but a count of 0 puts them out of reach.
    _oldest = 0;
    _count = 0;
}
