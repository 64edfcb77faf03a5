/*
 * Computes lengths, steps, reflections and angles of 2-D vectors. Functions that divide by a
 * length first handle one at or near zero, so a zero vector gives a defined result instead of NaN.
 */
#include "engine/math/vector2.h"

#include <cmath>

namespace engine {

namespace {
/// |from||to| below this has no meaningful direction.
constexpr float kAngleMinDenominator = 1e-15f;
}  // namespace

float& Vector2::operator[](int index) {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        default:
            return detail::MathIndexOutOfRange("Vector2", index);
    }
}

float Vector2::operator[](int index) const {
    return const_cast<Vector2&>(*this)[index];
}

float Vector2::magnitude() const {
    return std::sqrt(sqrMagnitude());
}

Vector2 Vector2::normalized() const {
    float len = magnitude();
    return len > kNormalizeEpsilon ? *this / len : zero;
}

float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).magnitude();
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    Vector2 d = target - current;
    float sqr = d.sqrMagnitude();
    // The zero test prevents a division by zero below. A negative step skips the arrival test and
    // moves away: from (0, 0) with target (3, 4), -5 gives (-3, -4).
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + d / std::sqrt(sqr) * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
    return v;
}

Vector2 Vector2::Reflect(Vector2 direction, Vector2 normal) {
    // Mirrors only about a unit normal; one of length 2 would subtract four times too much.
    return direction - 2.0f * Dot(direction, normal) * normal;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    // Multiplied in double because the product of two squared lengths can overflow or underflow a
    // float.
    float denominator =
        static_cast<float>(std::sqrt(static_cast<double>(from.sqrMagnitude()) * to.sqrMagnitude()));
    if (denominator < kAngleMinDenominator) return 0.0f;
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(dot) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // The sign comes from the 2-D cross product: (1, 0) to (0, 1) gives 1, hence +90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

}  // namespace engine
