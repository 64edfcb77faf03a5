/*
 * Moves a released value to a notch by stepping a small one-dimensional simulation. Start judges
 * the range and may capture a notch; Advance then turns frame time into fixed sub-steps, and each
 * one selects a notch, captures, pulls, drags, moves and handles hits. The index helpers share the
 * clamp limits that Start computes, so Start must run before their answers fit the current range.
 * Once _stationary is set, the owner reads GetTargetPosition for the final place.
 */
#include "game/mechanisms/mover/snap_motion.h"

#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "game/mechanisms/mover/mechanisms_constants.h"

using engine::Mathf;

SnapMotion::SnapMotion(bool wrapping_, float min_, float max_, float notchSeparation_)
    : wrapping(wrapping_), min(min_), max(max_), notchSeparation(notchSeparation_) {
    // The tuning is chosen once, here. Changing notchSeparation later leaves it as it is.
    if (notchSeparation_ >= kTurningSnapSeparation) {
        _dragLinear = 1.0f;
        _notchSpringConstLinear = 360.0f;
        _notchMaxSpeed = 360.0f;
        _snapMaxSpeed = 35.0f;
        edgeElasticity = 0.3f;
    } else {
        _dragLinear = 5.0f;
        _notchSpringConstLinear = 20.0f;
        _notchMaxSpeed = 1.0f;
        _snapMaxSpeed = 0.1f;
        edgeElasticity = 0.15f;
    }
}

bool SnapMotion::HasUsableSeparation() const {
    // A NaN separation fails the first comparison, and infinity fails the second test.
    return notchSeparation > 0.0f && std::isfinite(notchSeparation) && std::isfinite(origin);
}

void SnapMotion::Start() {
    _stationary = false;
    _isCaptured = false;
    _captureNotchIdx = -1;
    // The ends are checked only for a range that does not wrap, since a wrapping one never clamps
    // to them.
    _hasNotches = HasUsableSeparation() && std::isfinite(pos) && std::isfinite(vel) &&
                  (wrapping || (std::isfinite(min) && std::isfinite(max) && min <= max));
    if (!_hasNotches) {
        vel = 0.0f;
        _stationary = true;
        return;
    }
    // Rounded inward so that both indices lie inside the range: -0.5 to 2.5 with separation 1 and
    // origin 0 gives notches 0 to 2.
    _minNotchIdx = Mathf::CeilToInt((min - origin) / notchSeparation);
    _maxNotchIdx = Mathf::FloorToInt((max - origin) / notchSeparation);
    // A slow release takes the nearest notch at once. In Bounce mode that choice stays for the
    // whole snap, because AdvanceFixed captures there only when nothing is captured yet.
    if (Mathf::Abs(vel) < _notchMaxSpeed) Capture(GetNearestNotch(pos));
}

float SnapMotion::Advance() {
    // A steady 1/50 s frame is worth 2.4 sub-steps, so successive frames run 2, 2 and 3, with the
    // rest carried over.
    timeRemainder += engine::Time::deltaTime();
    // A remainder of exactly one sub-step is paid out now rather than left waiting a frame, so frames
    // of 1/240 s run a sub-step every second frame and frames of 1/60 s run two each.
    while (timeRemainder >= kSnapSubStep) {
        AdvanceFixed(kSnapSubStep);
        timeRemainder -= kSnapSubStep;
    }
    return pos;
}

void SnapMotion::AdvanceFixed(float h) {
    if (!_hasNotches) return;
    const int nearest = GetNearestNotch(pos);
    const int lower = GetLowerNotch(pos);
    // Chosen before this sub-step's capture: the pull below heads for it even when the capture changes.
    const int selected = SelectNotch(pos, vel);

    if (Mathf::Abs(vel) < _notchMaxSpeed) {
        switch (notchType) {
            case NotchType::Ratchet:
                Capture(lower);
                break;
            case NotchType::Magnet:
                Capture(nearest);
                break;
            case NotchType::Bounce:
                if (!_isCaptured) {
                    CaptureWith(selected);
                    const float toNotch = NotchIdxToPos(selected) - pos;
                    _bounceDir = toNotch > 0.0f ? 1.0f : (toNotch < 0.0f ? -1.0f : Mathf::Sign(vel));
                }
                break;
        }
    }

    const float force = GetNotchForce(pos - NotchIdxToPos(selected), vel);
    // The pull is zero only without a capture or exactly on the notch, so this is rest and not a
    // turning point.
    if (force == 0.0f && vel == 0.0f) {
        _stationary = true;
        return;
    }

    // With the sliding tuning, from rest below a captured notch: the pull of 20 gives 20/120 =
    // 0.167, and drag leaves about 0.160. The position moves by the mean of the old and new rates.
    const float pulled = vel + force * h;
    float dragged = pulled - pulled * _dragLinear * h;
    if (Mathf::Sign(dragged) != Mathf::Sign(pulled)) dragged = 0.0f;  // drag stops a body, never turns it
    pos += (vel + dragged) / 2.0f * h;
    vel = dragged;

    // A hit counts only while moving in the direction noted at capture. After a bounce the value
    // sits exactly on the notch, so the second test cannot fire as well.
    if (_isCaptured && Mathf::Sign(vel) == _bounceDir) {
        if (vel > 0.0f && pos > NotchIdxToPos(_captureNotchIdx)) HitNotch(_captureNotchIdx);
        if (vel < 0.0f && pos < NotchIdxToPos(_captureNotchIdx)) HitNotch(_captureNotchIdx);
    }

    if (!wrapping) {
        if (pos > max && vel > 0.0f) {
            // Only a notch lying exactly on the end can hold the value there. With max 2.5 and the
            // last notch at 2, the value bounces off 2.5 uncaptured.
            if (!_isCaptured && NotchIdxToPos(_maxNotchIdx) == max) {
                CaptureWith(_maxNotchIdx);
                _bounceDir = 1.0f;
            }
            Bounce(max, _maxNotchIdx);
        }
        if (pos < min && vel < 0.0f) {
            if (!_isCaptured && NotchIdxToPos(_minNotchIdx) == min) {
                CaptureWith(_minNotchIdx);
                _bounceDir = -1.0f;
            }
            Bounce(min, _minNotchIdx);
        }
    }
}

float SnapMotion::GetTargetPosition() const {
    return _hasNotches ? NotchIdxToPos(SelectNotch(pos, vel)) : pos;
}

int SnapMotion::SelectNotch(float atPos, float atVel) const {
    // A capture overrides position and rate. Otherwise, with the sliding threshold of 0.1 and
    // notches one apart, 1.2 selects 1 at rate 0.05 but 2 at rate 0.5.
    if (_isCaptured) return _captureNotchIdx;
    if (Mathf::Abs(atVel) < _snapMaxSpeed) return GetNearestNotch(atPos);
    return atVel >= 0.0f ? GetNotchAbove(atPos) : GetNotchBelow(atPos);
}

int SnapMotion::ClampNotch(int idx) const {
    // A wrapping index is not reduced: 380 with separation 90 gives notch 4 at 360, not notch 0.
    // Without wrapping, both limits are 0 until Start sets them.
    return wrapping ? idx : Mathf::Clamp(idx, _minNotchIdx, _maxNotchIdx);
}

int SnapMotion::GetNearestNotch(float atPos) const {
    return ClampNotch(Mathf::RoundToInt((atPos - origin) / notchSeparation));
}

int SnapMotion::GetLowerNotch(float atPos) const {
    const float p = (atPos - origin) / notchSeparation;
    int i = Mathf::FloorToInt(p);
    // At 2.95 separations a ratchet takes notch 3, at 2.5 it takes 2. The limit test keeps the
    // increment from overflowing.
    if (notchType == NotchType::Ratchet && p - static_cast<float>(i) > kRatchetTakeNextFraction &&
        i < std::numeric_limits<int>::max())
        ++i;
    return ClampNotch(i);
}

int SnapMotion::GetNotchAbove(float atPos) const {
    // A value exactly on a notch gets that notch, not the next one; GetNotchBelow behaves the same
    // way.
    return ClampNotch(Mathf::CeilToInt((atPos - origin) / notchSeparation));
}

int SnapMotion::GetNotchBelow(float atPos) const {
    return ClampNotch(Mathf::FloorToInt((atPos - origin) / notchSeparation));
}

float SnapMotion::NotchIdxToPos(int idx) const {
    return origin + notchSeparation * static_cast<float>(idx);
}

float SnapMotion::GetPosParam(float atPos) const {
    return HasUsableSeparation() ? (atPos - origin) / notchSeparation : 0.0f;
}

float SnapMotion::GetNotchProximityParam(float atPos) const {
    if (!HasUsableSeparation()) return 0.0f;
    // With separation 1, a value of 1.25 gives 1 - 2 * 0.25 = 0.5. The clamp matters beyond the
    // last notch, where the distance can exceed half a separation.
    return Mathf::Clamp01(1.0f -
                          2.0f * Mathf::Abs(atPos - NotchIdxToPos(GetNearestNotch(atPos))) / notchSeparation);
}

float SnapMotion::GetNotchForce(float notchToPoint, float velocity) const {
    // The pull has the same strength at every distance; only its sign depends on the side. The
    // velocity is not used.
    return _isCaptured ? -_notchSpringConstLinear * SignOrZero(notchToPoint) : 0.0f;
}

float SnapMotion::SignOrZero(float value) {
    // Zero must stay zero, or a value exactly on its notch would still be pulled and the rest test
    // in AdvanceFixed would fail.
    if (value == 0.0f) return 0.0f;
    return value > 0.0f ? 1.0f : -1.0f;
}

void SnapMotion::Capture(int notchIdx) {
    CaptureWith(notchIdx);
    _bounceDir = NotchIdxToPos(notchIdx) - pos >= 0.0f ? 1.0f : -1.0f;
}

void SnapMotion::CaptureWith(int notchIdx) {
    _isCaptured = true;
    _captureNotchIdx = notchIdx;
}

void SnapMotion::Snap(int notchIdx) {
    vel = 0.0f;
    pos = NotchIdxToPos(notchIdx);
    _stationary = true;
}

void SnapMotion::HitNotch(int notch) {
    switch (notchType) {
        case NotchType::Ratchet:
            Snap(notch);
            break;
        case NotchType::Magnet:
            // The rate keeps its direction: the value overshoots and the pull brings it back.
            vel *= edgeElasticity;
            // With the sliding tuning, crossing at 0.5 leaves 0.075, under the 0.1 threshold, so
            // it may settle if close enough. Crossing at 0.8 leaves 0.12 and it swings on.
            if (Mathf::Abs(vel) < _snapMaxSpeed &&
                Mathf::Abs(pos - NotchIdxToPos(notch)) < kMagnetSettleFraction * notchSeparation)
                Snap(notch);
            break;
        case NotchType::Bounce:
            Bounce(NotchIdxToPos(notch), notch);
            break;
    }
}

void SnapMotion::Bounce(float bouncePos, int notchIdx) {
    pos = bouncePos;
    vel = -vel * edgeElasticity;
    // With the turning tuning, arriving at 100 leaves -30, under the threshold of 35, so it rests
    // if the notch lies exactly at the bounce point.
    if (Mathf::Abs(vel) < _snapMaxSpeed && NotchIdxToPos(notchIdx) == bouncePos) {
        vel = 0.0f;
        pos = bouncePos;
        _stationary = true;
    }
}

void SnapMotion::RegisterType(engine::TypeBuilder<SnapMotion>& builder) {
    using engine::FieldFlags;
    // The capture state, rest flag and time remainder are not registered; Start sets the first two
    // afresh for each snap.
    builder.Field("pos", &SnapMotion::pos)
        .Field("vel", &SnapMotion::vel)
        .Field("wrapping", &SnapMotion::wrapping)
        .Field("origin", &SnapMotion::origin)
        .Field("min", &SnapMotion::min)
        .Field("max", &SnapMotion::max)
        .Field("notchSeparation", &SnapMotion::notchSeparation)
        .Field("notchType", &SnapMotion::notchType)
        .Field("_dragLinear", &SnapMotion::_dragLinear, FieldFlags::Private)
        .Field("_notchSpringConstLinear", &SnapMotion::_notchSpringConstLinear, FieldFlags::Private)
        .Field("_notchMaxSpeed", &SnapMotion::_notchMaxSpeed, FieldFlags::Private)
        .Field("_snapMaxSpeed", &SnapMotion::_snapMaxSpeed, FieldFlags::Private)
        .Field("edgeElasticity", &SnapMotion::edgeElasticity);
}
