#pragma once
// Two-component float vector (screen, UI and 2-D physics space).

#include "engine/math/mathf.h"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    /// Squared-distance threshold below which two vectors compare equal.
    static constexpr float kEqualSqrDistance = 9.9999994e-11f;
    /// Length at or below which Normalize gives zero.
    static constexpr float kNormalizeEpsilon = 1e-5f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;
    static const Vector2 positiveInfinity;
    static const Vector2 negativeInfinity;

    /// Index 0 is x, 1 is y; any other index logs an error.
    float& operator[](int index);
    float operator[](int index) const;

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const;
    /// Unit vector, or zero when the length is at most 1e-5.
    Vector2 normalized() const;
    void Normalize() { *this = normalized(); }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b);
    static Vector2 Normalize(Vector2 v) { return v.normalized(); }
    /// t is clamped to [0, 1].
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    static Vector2 Reflect(Vector2 direction, Vector2 normal);
    /// Rotated 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    /// Unsigned angle in degrees; 0 when either vector is (nearly) zero.
    static float Angle(Vector2 from, Vector2 to);
    /// Angle in degrees, positive counter-clockwise from `from` to `to`.
    static float SignedAngle(Vector2 from, Vector2 to);

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    /// Component-wise product.
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
    Vector2& operator+=(Vector2 b) { return *this = *this + b; }
    Vector2& operator-=(Vector2 b) { return *this = *this - b; }
    Vector2& operator*=(float d) { return *this = *this * d; }
    Vector2& operator/=(float d) { return *this = *this / d; }
    /// Approximate: squared distance below kEqualSqrDistance.
    friend constexpr bool operator==(Vector2 a, Vector2 b) {
        return (a - b).sqrMagnitude() < kEqualSqrDistance;
    }
    friend constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

}  // namespace engine
