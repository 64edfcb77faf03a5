/*
 * Creates, blends and decomposes rotations stored as unit quaternions. Most builders and blends
 * finish in Normalize, since the product, Inverse and vector rotation assume unit length and do
 * not check it. A quaternion and its negation are the same rotation, so the blends flip one input
 * when the dot product is negative, and Angle ignores the sign. LookRotation goes through
 * FromBasis, or through FromToRotation when up gives no usable side axis. Trigonometry runs in
 * double and is rounded to float at the end.
 */
#include "engine/math/quaternion.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {

/// Sine of the pitch beyond which yaw and roll share one axis; roll is then read back as 0.
constexpr double kGimbalSine = 0.999999;
/// Above this dot product Slerp blends linearly, where sin(theta) loses precision.
constexpr double kSlerpLinearDot = 0.9995;
/// Below this, directions are treated as opposite in FromToRotation.
constexpr double kOppositeDot = -1.0 + 1e-6;
/// Squared length below which a cross product counts as parallel.
constexpr float kParallelSqr = 1e-12f;

// Double versions of the Mathf factors, so the conversion does not bring float rounding into the
// double calculations.
constexpr double kDegToRadD = 3.14159265358979323846 / 180.0;
constexpr double kRadToDegD = 180.0 / 3.14159265358979323846;

double WrapDegrees(double a) {
    // floor rounds toward minus infinity, so negative angles wrap upward: -90 gives -90 + 360 =
    // 270.
    return a - 360.0 * std::floor(a / 360.0);
}

// [0, 360) in float: a value a hair below 0 rounds to 360.0f, which means 0.
float WrapDegreesToFloat(double a) {
    float f = static_cast<float>(WrapDegrees(a));
    return f >= 360.0f ? 0.0f : f;
}

Quaternion FromDouble(double x, double y, double z, double w) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)};
}

Quaternion Negated(Quaternion q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

}  // namespace

float& Quaternion::operator[](int index) {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return w;
        default:
            return detail::MathIndexOutOfRange("Quaternion", index);
    }
}

float Quaternion::operator[](int index) const {
    return const_cast<Quaternion&>(*this)[index];
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    if (!std::isfinite(xDeg) || !std::isfinite(yDeg) || !std::isfinite(zDeg)) {
        Log::Error("Quaternion::Euler: angles must be finite; using identity");
        return identity;
    }
    // Adding 360 degrees to one angle negates the whole quaternion, because the half angle moves
    // by 180. Wrapping first makes 370 and 10 give the same components, not just the same
    // rotation.
    double hx = WrapDegrees(xDeg) * kDegToRadD * 0.5;
    double hy = WrapDegrees(yDeg) * kDegToRadD * 0.5;
    double hz = WrapDegrees(zDeg) * kDegToRadD * 0.5;
    double sx = std::sin(hx), cx = std::cos(hx);
    double sy = std::sin(hy), cy = std::cos(hy);
    double sz = std::sin(hz), cz = std::cos(hz);
    // Expanded AA(y, up) * AA(x, right) * AA(z, forward).
    return FromDouble(cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
                      cy * cx * cz + sy * sx * sz);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    if (!std::isfinite(degrees)) {
        Log::Error("Quaternion::AngleAxis: angle must be finite; using identity");
        return identity;
    }
    Vector3 n = axis.normalized();
    // Without a direction there is nothing to turn about.
    if (n == Vector3::zero) return identity;
    double half = static_cast<double>(degrees) * kDegToRadD * 0.5;
    double s = std::sin(half);
    return FromDouble(n.x * s, n.y * s, n.z * s, std::cos(half));
}

// The axes are the columns of a rotation matrix. They must be unit length, perpendicular and not
// mirrored; the final Normalize fixes small rounding errors but not a skewed basis.
Quaternion Quaternion::FromBasis(Vector3 xAxis, Vector3 yAxis, Vector3 zAxis) {
    double m00 = xAxis.x, m10 = xAxis.y, m20 = xAxis.z;
    double m01 = yAxis.x, m11 = yAxis.y, m21 = yAxis.z;
    double m02 = zAxis.x, m12 = zAxis.y, m22 = zAxis.z;
    double trace = m00 + m11 + m22;
    Quaternion q;
    // Divide by the largest of w, x, y, z to stay away from a small square root.
    if (trace > 0.0) {
        // For a rotation the trace is 4w² - 1, so s equals 4w and dividing by it isolates x, y and
        // z. Identity has trace 3, s = 4 and w = 1.
        double s = std::sqrt(trace + 1.0) * 2.0;
        q = FromDouble((m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s);
    } else if (m00 > m11 && m00 > m22) {
        // Here s is 4x, and the branches below do the same for y and z. A half turn about x has
        // diagonal 1, -1, -1, so s = 4 and x = 1.
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        q = FromDouble(0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s);
    } else if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        q = FromDouble((m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s);
    } else {
        double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        q = FromDouble((m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s);
    }
    return Normalize(q);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f == Vector3::zero) {
        Log::Info("Quaternion::LookRotation: viewing vector is zero; using identity");
        return identity;
    }
    Vector3 r = Vector3::Cross(up.normalized(), f);
    // When up is parallel to the view direction it cannot fix the roll, so the shortest turn from
    // forward is used.
    if (r.sqrMagnitude() < kParallelSqr) return FromToRotation(Vector3::forward, f);
    r.Normalize();
    // The up axis is rebuilt from f and r because the given up need not be perpendicular to the
    // view. Both are unit length and perpendicular, so their cross product needs no normalising.
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a == Vector3::zero || b == Vector3::zero) return identity;
    double d = Vector3::Dot(a, b);
    // For opposite directions the cross product and 1 + d both shrink to nearly nothing, leaving
    // no axis. Any perpendicular axis gives a valid half turn, with w = 0.
    if (d < kOppositeDot) {
        Vector3 axis = Vector3::Cross(a, Vector3::right);
        // a lies almost along right, so that cross product is too short; up is then far from
        // parallel.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(a, Vector3::up);
        axis.Normalize();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(angle) and 1 + d is 1 + cos(angle), which are 2cos(angle/2)
    // times the sine and cosine of the half angle. Normalising removes the factor without
    // trigonometry. At 90 degrees both parts are 1 and become 0.7071.
    return Normalize({c.x, c.y, c.z, static_cast<float>(1.0 + d)});
}

Quaternion Quaternion::Inverse(Quaternion q) {
    // The conjugate is the inverse only at unit length.
    return {-q.x, -q.y, -q.z, q.w};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    double d = Dot(a, b);
    // A negative dot means the blend would go the long way round; negating b keeps its rotation
    // and takes the shorter arc.
    if (d < 0.0) {
        b = Negated(b);
        d = -d;
    }
    // Also keeps acos from seeing a dot rounded above 1 and the weights from dividing by a zero
    // sine. The cut is at rotations about 3.6 degrees apart.
    if (d > kSlerpLinearDot) return LerpUnclamped(a, b, t);
    double theta = std::acos(d);
    double sinTheta = std::sin(theta);
    double wa = std::sin((1.0 - t) * theta) / sinTheta;
    double wb = std::sin(t * theta) / sinTheta;
    return Normalize(
        FromDouble(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = Negated(b);
    float s = 1.0f - t;
    return Normalize({a.x * s + b.x * t, a.y * s + b.y * t, a.z * s + b.z * t, a.w * s + b.w * t});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // Abs treats q and -q as equal; Min keeps rounding from pushing the value outside the domain
    // of acos.
    float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    // The dot is the cosine of half the angle, hence the doubling: 0.7071 gives 45, then 90
    // degrees.
    return d > kEqualDot ? 0.0f : Mathf::Acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Avoids dividing by zero below and lands exactly on the target.
    if (angle == 0.0f) return to;
    // For 90 degrees apart and a step of 30, t is 1/3. A negative step gives a negative t and
    // turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float mag = std::sqrt(Dot(q, q));
    // Epsilon is the smallest positive float, so only a length of exactly 0 is caught.
    if (mag < Mathf::Epsilon) return identity;
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = Normalize(*this);
    double x = q.x, y = q.y, z = q.z, w = q.w;
    double m00 = 1.0 - 2.0 * (y * y + z * z);
    double m02 = 2.0 * (x * z + y * w);
    double m10 = 2.0 * (x * y + z * w);
    double m11 = 1.0 - 2.0 * (x * x + z * z);
    double m12 = 2.0 * (y * z - x * w);
    double m20 = 2.0 * (x * z - y * w);
    double m22 = 1.0 - 2.0 * (x * x + y * y);
    double sinPitch = -m12;
    double pitch, yaw, roll;
    if (std::abs(sinPitch) > kGimbalSine) {
        pitch = std::copysign(90.0, sinPitch);
        // With pitch at 90 degrees only yaw minus roll can be seen, and all of it goes to yaw:
        // Euler(90, 30, 10) reads back as (90, 20, 0).
        yaw = std::atan2(-m20, m00) * kRadToDegD;
        roll = 0.0;
    } else {
        // asin stays within -90 to 90, so a steeper pitch comes back as another triple for the
        // same rotation: Euler(120, 0, 0) reads as (60, 180, 180).
        pitch = std::asin(sinPitch) * kRadToDegD;
        yaw = std::atan2(m02, m22) * kRadToDegD;
        roll = std::atan2(m10, m11) * kRadToDegD;
    }
    return {WrapDegreesToFloat(pitch), WrapDegreesToFloat(yaw), WrapDegreesToFloat(roll)};
}

void Quaternion::ToAngleAxis(float& angleDegrees, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    double w = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angleDegrees = static_cast<float>(2.0 * std::acos(w) * kRadToDegD);
    double s = std::sqrt(1.0 - w * w);
    // s is the sine of the half angle. Near zero the axis is undefined, and dividing would only
    // magnify rounding noise.
    if (s < 1e-6) {
        axis = Vector3::right;
        return;
    }
    axis = Vector3(static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s))
               .normalized();
}

// Applies b first, then a; swapping the operands generally gives a different rotation.
Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Expands the quaternion into its 3x3 matrix and applies that, which is a pure rotation only for
// unit q.
Vector3 operator*(Quaternion q, Vector3 v) {
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}

}  // namespace engine
