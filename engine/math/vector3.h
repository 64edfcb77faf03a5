#pragma once
// Three-component float vector: x right, y up, z forward (away from the viewer).

#include "engine/math/mathf.h"
#include "engine/math/vector2.h"

namespace engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    /// Squared-distance threshold below which two vectors compare equal.
    static constexpr float kEqualSqrDistance = 9.9999994e-11f;
    /// Length at or below which Normalize gives zero.
    static constexpr float kNormalizeEpsilon = 1e-5f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    /// z = 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
    /// Drops z.
    constexpr operator Vector2() const { return {x, y}; }

    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 left;
    static const Vector3 right;
    static const Vector3 forward;
    static const Vector3 back;
    static const Vector3 positiveInfinity;
    static const Vector3 negativeInfinity;

    /// Index 0..2 is x, y, z; any other index logs an error.
    float& operator[](int index);
    float operator[](int index) const;

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const;
    /// Unit vector, or zero when the length is at most 1e-5.
    Vector3 normalized() const;
    void Normalize() { *this = normalized(); }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b);
    static float Magnitude(Vector3 v) { return v.magnitude(); }
    static constexpr float SqrMagnitude(Vector3 v) { return v.sqrMagnitude(); }
    static Vector3 Normalize(Vector3 v) { return v.normalized(); }
    /// t is clamped to [0, 1].
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    /// Lands on target once the remaining distance is at most maxDistanceDelta.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    /// Zero when the normal's squared length is below Mathf::Epsilon.
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    /// v unchanged when the normal's squared length is below Mathf::Epsilon.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    /// d - 2(d.n)n; the normal is used as given.
    static Vector3 Reflect(Vector3 direction, Vector3 normal);
    /// Unsigned angle in degrees; 0 when |from||to| < 1e-15.
    static float Angle(Vector3 from, Vector3 to);
    /// Angle times the sign of axis . (from x to); a zero product counts as positive.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    /// Rotates the direction along the arc and interpolates the length; t is clamped.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
    /// Turns current towards target by at most maxRadiansDelta and changes its length by at most
    /// maxMagnitudeDelta (0 keeps the length).
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    Vector3& operator+=(Vector3 b) { return *this = *this + b; }
    Vector3& operator-=(Vector3 b) { return *this = *this - b; }
    Vector3& operator*=(float d) { return *this = *this * d; }
    Vector3& operator/=(float d) { return *this = *this / d; }
    /// Approximate: squared distance below kEqualSqrDistance.
    friend constexpr bool operator==(Vector3 a, Vector3 b) {
        return (a - b).sqrMagnitude() < kEqualSqrDistance;
    }
    friend constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }
};

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector3 Vector3::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

}  // namespace engine
