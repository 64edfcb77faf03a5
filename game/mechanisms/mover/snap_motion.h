#pragma once
// SnapMotion: settles a released value (a displacement or an angle) into a notch. A one-dimensional
// body with a rate, drag, a constant pull toward the notch it has captured, and bounces at the ends of
// the range and at notches, advanced in fixed sub-steps of 1/120 s with the frame time not yet used
// carried from frame to frame, and from one snap into the next.
//
// Notch i lies at origin + notchSeparation * i. Every notch index is clamped to the notches inside
// [min, max] unless the range wraps (a turn without limits).

#include "engine/reflect/enum_names.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class SnapMotion {
  public:
    enum class NotchType { Bounce = 0, Magnet = 1, Ratchet = 2 };

    /// Separation 1, magnet notches, at rest; the tuning is left at zero for an owner to set.
    SnapMotion() = default;
    /// Stores the four and picks the tuning by the separation: the turning one from 90 up, else the
    /// sliding one.
    SnapMotion(bool wrapping, float min, float max, float notchSeparation);

    float pos = 0.0f;
    /// Value units per second.
    float vel = 0.0f;
    bool wrapping = false;
    float origin = 0.0f;
    float min = 0.0f;
    float max = 0.0f;
    float notchSeparation = 1.0f;
    NotchType notchType = NotchType::Magnet;
    /// Factor applied to the rate at a bounce or a notch hit.
    float edgeElasticity = 0.0f;
    /// Frame time not yet used by sub-steps; kept across snaps.
    float timeRemainder = 0.0f;

    /// Arms the snap from pos and vel. When the separation is not a positive number, or the range is
    /// reversed or not finite, the snap has no usable notches and ends at once where it stands
    /// (hasNotches() tells; the owner reports it).
    void Start();
    bool hasNotches() const { return _hasNotches; }
    /// Runs the sub-steps the frame time pays for; returns pos.
    float Advance();
    void AdvanceFixed(float timeStep);

    bool stationary() const { return _stationary; }
    bool isCaptured() const { return _isCaptured; }
    int captureNotchIdx() const { return _captureNotchIdx; }

    /// Where the snap is headed: the selected notch, or pos itself when the snap has no usable notches.
    float GetTargetPosition() const;
    int SelectNotch(float pos, float vel) const;
    /// Halves go to the even notch.
    int GetNearestNotch(float pos) const;
    /// The notch below; a ratchet takes the next one up within a tenth of a separation of it.
    int GetLowerNotch(float pos) const;
    int GetNotchAbove(float pos) const;
    int GetNotchBelow(float pos) const;
    float NotchIdxToPos(int idx) const;
    /// (pos - origin) / notchSeparation; 0 without a usable separation.
    float GetPosParam(float pos) const;
    /// 1 on a notch, 0 half-way between two; 0 without a usable separation.
    float GetNotchProximityParam(float pos) const;
    float GetNotchForce(float notchToPoint, float velocity) const;
    static float SignOrZero(float value);

    /// Captures the notch; the bounce direction is left as it is.
    void CaptureWith(int notchIdx);
    /// Rate 0, placed on the notch, at rest.
    void Snap(int notchIdx);
    void HitNotch(int notch);
    void Bounce(float bouncePos, int notchIdx);
    void DisableEdgeBounce() { edgeElasticity = 0.0f; }

    static void RegisterType(engine::TypeBuilder<SnapMotion>& builder);

  private:
    int ClampNotch(int idx) const;
    bool HasUsableSeparation() const;
    void Capture(int notchIdx);

    float _dragLinear = 0.0f;              ///< fraction of the rate removed per second
    float _notchSpringConstLinear = 0.0f;  ///< pull toward the captured notch, units per second squared
    float _notchMaxSpeed = 0.0f;           ///< below this a notch is captured
    float _snapMaxSpeed = 0.0f;            ///< below this the nearest notch is chosen and a hit may settle
    bool _stationary = true;
    bool _isCaptured = false;
    float _bounceDir = 1.0f;
    int _captureNotchIdx = -1;
    int _minNotchIdx = 0;
    int _maxNotchIdx = 0;
    bool _hasNotches = true;  ///< false after Start found the separation or range unusable
};

template <>
struct engine::EnumNames<SnapMotion::NotchType> {
    static constexpr engine::EnumName values[] = {{"Bounce", 0}, {"Magnet", 1}, {"Ratchet", 2}};
};
