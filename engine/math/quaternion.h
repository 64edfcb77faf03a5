#pragma once
// Rotation quaternion (x, y, z, w). Products compose right to left: (a * b) * v == a * (b * v).
// Euler angles are degrees applied z first, then x, then y.

#include "engine/math/vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    /// Dot product above which two rotations count as equal.
    static constexpr float kEqualDot = 0.999999f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    /// Index 0..3 is x, y, z, w; any other index logs an error.
    float& operator[](int index);
    float operator[](int index) const;

    /// Degrees; = AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward). Angles are taken
    /// modulo 360 first, so 370 gives exactly the rotation of 10.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    /// Degrees about the axis (normalised here); a zero axis gives identity. Non-finite angles log an error.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// Rotation taking forward (0,0,1) to `forward` with its up as close to `up` as possible.
    /// A zero forward gives identity (logged); a forward parallel to up falls back to FromToRotation(forward
    /// axis, forward).
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up);
    /// Shortest arc from one direction to the other. Opposite directions turn 180 degrees about
    /// from x right, or from x up when from lies along right. A zero vector gives identity.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    /// The rotation whose matrix has these columns; they should be orthonormal and right-handed.
    static Quaternion FromBasis(Vector3 xAxis, Vector3 yAxis, Vector3 zAxis);
    /// The conjugate: exact for unit quaternions.
    static Quaternion Inverse(Quaternion q);
    /// Spherical, shorter arc, t clamped.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Normalised linear blend, shorter arc, t clamped.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Degrees in [0, 180]: 2 acos(min(|dot|, 1)), 0 when the rotations compare equal.
    static float Angle(Quaternion a, Quaternion b);
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Turns from towards to by at most maxDegreesDelta.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    /// Unit quaternion; identity when the length is below Mathf::Epsilon.
    static Quaternion Normalize(Quaternion q);

    /// Degrees, each in [0, 360).
    Vector3 eulerAngles() const;
    /// Angle in degrees within [0, 360] and a unit axis ((1,0,0) for no rotation).
    void ToAngleAxis(float& angleDegrees, Vector3& axis) const;
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    friend Quaternion operator*(Quaternion a, Quaternion b);
    /// Rotates the point.
    friend Vector3 operator*(Quaternion q, Vector3 v);
    friend constexpr bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > kEqualDot; }
    friend constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace engine
