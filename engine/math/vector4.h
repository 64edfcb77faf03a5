/*
 * Provides component-wise arithmetic on four floats, with nearly everything constexpr and
 * arguments taken by value; the functions that need a square root are defined out of line.
 * Lengths, distances and equality all reduce to sqrMagnitude(), where w counts like the other
 * components. Conversions to and from the smaller vectors are implicit, so passing a Vector4 where
 * a Vector3 is expected loses w without a cast.
 */
#pragma once
// Four-component float vector (homogeneous points, shader parameters, matrix rows and columns).

#include "engine/math/mathf.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    /// Squared-distance threshold below which two vectors compare equal.
    static constexpr float kEqualSqrDistance = 9.9999994e-11f;
    /// Length at or below which Normalize gives zero.
    static constexpr float kNormalizeEpsilon = 1e-5f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Leaves w at 0, so a matrix's translation has no effect on the result; a homogeneous point
    // needs the four-argument form with w = 1.
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
    /// w = 0.
    constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    /// z = w = 0.
    constexpr Vector4(Vector2 v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}
    /// Drops w.
    constexpr operator Vector3() const { return {x, y, z}; }
    /// Drops z and w.
    constexpr operator Vector2() const { return {x, y}; }

    // Only declared here: a constexpr object of this type needs the complete type, so the
    // definitions follow the struct.
    static const Vector4 zero;
    static const Vector4 one;
    static const Vector4 positiveInfinity;
    static const Vector4 negativeInfinity;

    /// Index 0..3 is x, y, z, w; any other index logs an error.
    float& operator[](int index);
    // Returns a copy, so a const vector cannot be changed through it.
    float operator[](int index) const;

    // Takes no square root, which makes it the cheaper way to compare lengths: (1, 2, 2, 4) gives
    // 25, for a length of 5.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const;
    /// Unit vector, or zero when the length is at most 1e-5.
    Vector4 normalized() const;
    // Changes this vector in place, while the static overload returns the result and leaves its
    // argument alone.
    void Normalize() { *this = normalized(); }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b);
    static Vector4 Normalize(Vector4 v) { return v.normalized(); }
    /// t is clamped to [0, 1].
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Extrapolates when t is outside [0, 1]: from 2 to 6, t = 1.5 gives 2 + 4 * 1.5 = 8.
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    // Picks each component separately, so the result can mix both inputs: (1, 5, 0, 0) and (3, 2,
    // 0, 0) give (1, 2, 0, 0).
    static constexpr Vector4 Min(Vector4 a, Vector4 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator*(float d, Vector4 a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    // Does not test d: zero gives infinities or NaN, which is why normalized() checks the length
    // before dividing.
    friend constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    Vector4& operator+=(Vector4 b) { return *this = *this + b; }
    Vector4& operator-=(Vector4 b) { return *this = *this - b; }
    Vector4& operator*=(float d) { return *this = *this * d; }
    Vector4& operator/=(float d) { return *this = *this / d; }
    /// Approximate: squared distance below kEqualSqrDistance.
    friend constexpr bool operator==(Vector4 a, Vector4 b) {
        // The threshold is about 1e-5 squared: a gap of 5e-6 on one axis compares equal, 2e-5 does
        // not. A NaN in the difference makes the result false, and infinity minus infinity is NaN,
        // so positiveInfinity does not compare equal to itself.
        return (a - b).sqrMagnitude() < kEqualSqrDistance;
    }
    friend constexpr bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vector4 Vector4::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity,
                                                   Mathf::Infinity};
inline constexpr Vector4 Vector4::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity, Mathf::NegativeInfinity};

}  // namespace engine
