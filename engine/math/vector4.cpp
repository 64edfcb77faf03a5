/*
 * Holds the out-of-line part of the vector: component access by index, and the operations that
 * need a square root, which all build on sqrMagnitude().
 */
#include "engine/math/vector4.h"

#include <cmath>

namespace engine {

float& Vector4::operator[](int index) {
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
            return detail::MathIndexOutOfRange("Vector4", index);
    }
}

float Vector4::operator[](int index) const {
    return const_cast<Vector4&>(*this)[index];
}

float Vector4::magnitude() const {
    return std::sqrt(sqrMagnitude());
}

Vector4 Vector4::normalized() const {
    float len = magnitude();
    return len > kNormalizeEpsilon ? *this / len : zero;
}

float Vector4::Distance(Vector4 a, Vector4 b) {
    return (a - b).magnitude();
}

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    Vector4 d = target - current;
    float sqr = d.sqrMagnitude();
    // The equality test keeps a zero gap from reaching the division below when the delta is
    // negative. A negative delta moves away from the target: from 0 toward 10 on x, -2 gives -2.
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + d / std::sqrt(sqr) * maxDistanceDelta;
}

}  // namespace engine
