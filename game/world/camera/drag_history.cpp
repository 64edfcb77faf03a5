/*
 * Collects timed drag points and, on the first decay step after them, turns their net displacement
 * into a velocity that later steps shrink to zero. Whether _history is empty is the switch between
 * the two phases: AddDatum fills it and DecayMomentum empties it after measuring. A point added
 * during a glide therefore makes the next decay step replace the momentum.
 */
#include "game/world/camera/drag_history.h"

#include <algorithm>
#include <string>

#include "engine/core/time.h"
#include "tavik-common/core/Console/d.h"

namespace {

/// Enough for the kept span at well above the target frame rate, so a drag never reallocates.
constexpr std::size_t kReservedHistory = 64;

std::string Text(engine::Vector3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

}  // namespace

DragHistory::DragHistory(float decayRate_, float decayRefSpeed_)
    : decayRate(decayRate_), decayRefSpeed(decayRefSpeed_) {
    _history.reserve(kReservedHistory);
}

void DragHistory::Trace(const char* text) const {
    D::Log("DragHistory", text);
}

void DragHistory::AddDatum(float time, engine::Vector3 point) {
    if (debugMe) {
        D::Log("DragHistory", "AddDatum", Text(point));
    }
    _history.push_back({time, point});
    // Trimming after the push keeps the new entry, whose age is 0, so front() and back() are valid
    // for DecayMomentum afterwards.
    auto firstKept = std::find_if(_history.begin(), _history.end(),
                                  [&](const Datum& d) { return !(time - d.time > _historyDuration); });
    _history.erase(_history.begin(), firstKept);
    if (debugMe) D::Log("DragHistory", "AddDatum cnt=" + std::to_string(_history.size()));
}

void DragHistory::DecayMomentum(float timestep) {
    DecayMomentum(timestep, engine::Time::time());
}

void DragHistory::DecayMomentum(float timestep, float now) {
    if (debugMe) Trace("Decay");
    if (_history.empty()) {
        const float speed = _momentum.magnitude();
        // Scaling keeps the direction: at speed 10, rate 3 and a 0.5 s step the factor is 8.5 /
        // 10. The floor of 0 stops the glide instead of reversing it.
        if (speed > 0.0f) _momentum *= std::max(speed - decayRate * timestep, 0.0f) / speed;
        return;
    }
    // Repeating the last point at the current time ages out old entries, so a drag held still for
    // longer than 0.2 s ends with zero momentum.
    AddDatum(now, _history.back().point);
    if (debugMe) {
        Trace("Calculating momentum");
        for (const Datum& d : _history) D::Log("DragHistory", now - d.time, Text(d.point));
    }
    // The divisor is the full span even for a shorter drag: 4 units covered in 0.1 s give 4 / 0.2
    // = 20, not 40.
    _momentum = _historyDuration > 0.0f
                    ? (_history.back().point - _history.front().point) * (1.0f / _historyDuration)
                    : engine::Vector3::zero;
    _history.clear();
    const float speed = _momentum.magnitude();
    if (speed > 0.0f) decayRate = speed / (speed / decayRefSpeed);
    if (debugMe) D::Log("DragHistory", "Momentum=" + Text(_momentum));
}

void DragHistory::ClearMomentum() {
    if (debugMe) Trace("ClearMomentum");
    _momentum = engine::Vector3::zero;
    _history.clear();
}
