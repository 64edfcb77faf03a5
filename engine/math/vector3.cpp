/*
 * Measures, projects, steps and interpolates 3-D vectors. SlerpUnclamped and RotateTowards split
 * each vector into length and unit direction, turn the direction through TurnDirection and change
 * the length separately. When either vector is too short to have a direction, both fall back to
 * straight-line movement. Turning works in radians, whereas Angle and SignedAngle return degrees.
 */
#include "engine/math/vector3.h"

#include <cmath>

namespace engine {

namespace {

/// |from||to| below this has no meaningful direction.
constexpr float kAngleMinDenominator = 1e-15f;
/// Directions closer than this (radians) are interpolated linearly.
constexpr double kSlerpMinAngle = 1e-6;

// The cross product with right vanishes for a vector along x, hence the second try with up. For
// (0, 0, 1) the first try already gives (0, 1, 0).
Vector3 AnyPerpendicular(Vector3 unit) {
    Vector3 axis = Vector3::Cross(unit, Vector3::right);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(unit, Vector3::up);
    return axis.normalized();
}

// Turns unit direction `from` towards unit direction `to` by `radians` along their great circle.
Vector3 TurnDirection(Vector3 from, Vector3 to, double radians) {
    Vector3 axis = Vector3::Cross(from, to);
    // Parallel or opposite directions leave no usable cross product, so an arbitrary perpendicular
    // becomes the axis. This lets opposite vectors turn through a half circle.
    axis = axis.sqrMagnitude() < 1e-12f ? AnyPerpendicular(from) : axis.normalized();
    // Unit vector at right angles to from, on the side of to, so cosine and sine weights trace the
    // circle. An angle beyond that of to carries on past it.
    Vector3 side = Vector3::Cross(axis, from);
    double c = std::cos(radians);
    double s = std::sin(radians);
    return {static_cast<float>(from.x * c + side.x * s), static_cast<float>(from.y * c + side.y * s),
            static_cast<float>(from.z * c + side.z * s)};
}

double AngleBetweenUnits(Vector3 a, Vector3 b) {
    // Rounding can push the dot product of unit vectors just past 1, where acos would return NaN.
    return std::acos(Mathf::Clamp(Vector3::Dot(a, b), -1.0f, 1.0f));
}

}  // namespace

float& Vector3::operator[](int index) {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        default:
            return detail::MathIndexOutOfRange("Vector3", index);
    }
}

float Vector3::operator[](int index) const {
    return const_cast<Vector3&>(*this)[index];
}

float Vector3::magnitude() const {
    return std::sqrt(sqrMagnitude());
}

Vector3 Vector3::normalized() const {
    float len = magnitude();
    return len > kNormalizeEpsilon ? *this / len : zero;
}

float Vector3::Distance(Vector3 a, Vector3 b) {
    return (a - b).magnitude();
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 d = target - current;
    float sqr = d.sqrMagnitude();
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + d / std::sqrt(sqr) * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
    return v;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sqr = onNormal.sqrMagnitude();
    if (sqr < Mathf::Epsilon) return zero;
    // Dividing by the squared length allows a normal of other than unit length: (2, 3, 0) on (0,
    // 2, 0) scales the normal by 6 / 4, giving (0, 3, 0).
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    float sqr = planeNormal.sqrMagnitude();
    if (sqr < Mathf::Epsilon) return v;
    return v - planeNormal * (Dot(v, planeNormal) / sqr);
}

Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) {
    return direction - 2.0f * Dot(direction, normal) * normal;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denominator =
        static_cast<float>(std::sqrt(static_cast<double>(from.sqrMagnitude()) * to.sqrMagnitude()));
    if (denominator < kAngleMinDenominator) return 0.0f;
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(dot) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // From right to up the cross product is forward, so axis forward gives +90 and back gives -90.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    float la = a.magnitude();
    float lb = b.magnitude();
    if (la <= kNormalizeEpsilon || lb <= kNormalizeEpsilon) return LerpUnclamped(a, b, t);
    Vector3 da = a / la;
    Vector3 db = b / lb;
    double theta = AngleBetweenUnits(da, db);
    if (theta < kSlerpMinAngle) return LerpUnclamped(a, b, t);
    // The turned direction has unit length, so the blended length scales it: (1, 0, 0) to (0, 3,
    // 0) at t 0.5 points 45 degrees between them with length 2.
    return TurnDirection(da, db, theta * t) * Mathf::LerpUnclamped(la, lb, t);
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    float lc = current.magnitude();
    float lt = target.magnitude();
    if (lc <= kNormalizeEpsilon || lt <= kNormalizeEpsilon)
        return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 dc = current / lc;
    Vector3 dt = target / lt;
    double theta = AngleBetweenUnits(dc, dt);
    // Taking dt once it is within reach prevents overshoot; a negative maxRadiansDelta turns away
    // from the target.
    Vector3 direction = theta <= maxRadiansDelta ? dt : TurnDirection(dc, dt, maxRadiansDelta);
    return direction * Mathf::MoveTowards(lc, lt, maxMagnitudeDelta);
}

}  // namespace engine
