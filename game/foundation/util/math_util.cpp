/*
 * Measures and splits movement along the screen images of world axes, projects vectors and points,
 * and rounds values for saving. The camera-space operations share one path: a world axis is
 * rotated into camera space and flattened to a unit x/y direction, and the skew between two such
 * directions corrects the lengths counted along them. Overloads without a camera look up the game
 * camera and hand its transform to the overloads that take one; a missing camera leaves an error
 * line and a fallback value. No state is kept between calls.
 */
#include "game/foundation/util/math_util.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/transform.h"
#include "game/foundation/util/camera_util.h"
#include "tavik-common/core/Console/d.h"

namespace {

using engine::Vector2;
using engine::Vector3;

bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// (w.x, w.y) as a unit 2-D direction, or zero when too short.
Vector2 FlatNormalize(Vector3 w) {
    const Vector2 flat(w.x, w.y);
    const float length = engine::Mathf::Sqrt(flat.x * flat.x + flat.y * flat.y);
    // An axis pointing almost straight along the view has no usable screen direction; the zero
    // vector makes later products 0 instead of dividing by a tiny length.
    return length > MathUtil::kFlatNormalizeEpsilon ? Vector2(flat.x / length, flat.y / length) : Vector2();
}

/// acos of the normalised cross product, in radians; the detour through degrees is kept because the
/// saved distances were computed with it.
float SkewAngle(Vector2 a, Vector2 b) {
    const float q = engine::Mathf::Sqrt((a.x * a.x + a.y * a.y) * (b.x * b.x + b.y * b.y));
    if (q < MathUtil::kSkewEpsilon) return 0.0f;
    // The arc cosine of the cross product measures the departure from a counterclockwise right
    // angle: directions 90° apart give 0°, 120° give 30°, parallel ones give 90°. Rounding can
    // push the quotient just past 1, where acos would return NaN, hence the clamp.
    const float c = engine::Mathf::Clamp((a.x * b.y - a.y * b.x) / q, -1.0f, 1.0f);
    const float degrees = static_cast<float>(std::acos(static_cast<double>(c))) * engine::Mathf::Rad2Deg;
    return degrees * engine::Mathf::Deg2Rad;
}

// Undoes only the camera's rotation, so its position and scale have no effect on a direction.
Vector3 CameraDirection(const engine::Transform& camera, Vector3 w) {
    return engine::Quaternion::Inverse(camera.rotation()) * w;
}

/// The game camera's own transform (not the rig's), or null with an error line.
const engine::Transform* GameCameraTransform() {
    const engine::Camera* camera = CameraUtil::GetCamera();
    if (camera == nullptr) {
        D::Error("MathUtil", "No game camera, so the camera-space operation has nothing to measure against.");
        return nullptr;
    }
    return camera->transform();
}

}  // namespace

float MathUtil::ManhattanDistanceInCameraSpace(Vector2 v1, Vector2 v2) {
    const engine::Transform* camera = GameCameraTransform();
    // Without a camera the distance is still usable: it is counted along plain x and y, with no
    // skew correction.
    return camera != nullptr ? ManhattanDistanceInCameraSpace(v1, v2, *camera) : ManhattanDistance(v1, v2);
}

float MathUtil::ManhattanDistanceInCameraSpace(Vector2 v1, Vector2 v2, const engine::Transform& camera) {
    const Vector2 r = FlatNormalize(CameraDirection(camera, Vector3(1.0f, 0.0f, 0.0f)));
    const Vector2 f = FlatNormalize(CameraDirection(camera, Vector3(0.0f, 0.0f, 1.0f)));
    const float theta = SkewAngle(r, f);
    const Vector2 delta(v2.x - v1.x, v2.y - v1.y);
    // m is the part of delta perpendicular to r, d the part along it. With r = (1, 0), f at 120°
    // and delta = (0, 0.866), m is 0.866, d is 0 and theta is 30°, so the result is 0.866/0.866 +
    // 0.866·0.577 = 1.5: one step along f and half a step along r.
    const float m = r.x * delta.y - r.y * delta.x;
    const float d = r.x * delta.x + r.y * delta.y;
    return engine::Mathf::Abs(m / engine::Mathf::Abs(engine::Mathf::Cos(theta))) +
           engine::Mathf::Abs(d + m * engine::Mathf::Abs(engine::Mathf::Tan(theta)));
}

void MathUtil::GetImpossibleManhattanVectors(Vector3 worldVector, Vector3 worldAxis1, Vector3 worldAxis2,
                                             Vector3& xStep, Vector3& zStep) {
    const engine::Transform* camera = GameCameraTransform();
    if (camera == nullptr) {
        xStep = zStep = Vector3();
        return;
    }
    GetImpossibleManhattanVectors(worldVector, worldAxis1, worldAxis2, xStep, zStep, *camera);
}

void MathUtil::GetImpossibleManhattanVectors(Vector3 worldVector, Vector3 worldAxis1, Vector3 worldAxis2,
                                             Vector3& xStep, Vector3& zStep,
                                             const engine::Transform& camera) {
    const Vector3 v = camera.InverseTransformVector(worldVector);
    const Vector2 a = FlatNormalize(CameraDirection(camera, worldAxis1));
    const Vector2 b = FlatNormalize(CameraDirection(camera, worldAxis2));
    const float theta = SkewAngle(a, b);
    const float m = a.x * v.y - a.y * v.x;
    const float d = a.x * v.x + a.y * v.y;
    const engine::Quaternion rotation = camera.rotation();
    // Has unit length only when the two axes are perpendicular unit vectors, which
    // ProjectOnToObliquePlane counts on.
    const Vector3 normal = Vector3::Cross(worldAxis1, worldAxis2);
    const Vector3 forward = camera.forward();

    // The same split as in ManhattanDistanceInCameraSpace, but the signs are kept because these
    // lengths become directed steps: xLength runs along worldAxis1's image, zLength along
    // worldAxis2's.
    const float xLength = d + m * engine::Mathf::Abs(engine::Mathf::Tan(theta));
    const float zLength = m / engine::Mathf::Abs(engine::Mathf::Cos(theta));
    if (std::isfinite(xLength) && std::isfinite(zLength)) {
        // Each step starts flat in camera space (z = 0) and is rotated into the world. Sliding it
        // along the camera's forward direction then puts it on the plane of the axes without
        // moving its orthographic screen image.
        xStep =
            ProjectOnToObliquePlane(rotation * Vector3(a.x * xLength, a.y * xLength, 0.0f), normal, forward);
        zStep =
            ProjectOnToObliquePlane(rotation * Vector3(b.x * zLength, b.y * zLength, 0.0f), normal, forward);
        if (IsFinite(xStep) && IsFinite(zStep)) return;
    }
    // Callers move characters by these steps, so a non-finite one must never reach a transform.
    D::Error("MathUtil",
             "GetImpossibleManhattanVectors: the screen images of the two axes are (nearly) parallel,",
             "so the steps are not finite; both are zero.");
    xStep = zStep = Vector3();
}

Vector3 MathUtil::ProjectOnToObliquePlane(Vector3 vector, Vector3 planeNormal, Vector3 projectDir) {
    const float s = Vector3::Dot(planeNormal, planeNormal);
    const float e = Vector3::Dot(vector, planeNormal);
    const Vector3 p = s >= engine::Mathf::Epsilon ? planeNormal * (e / s) : Vector3();
    float k = Vector3::Dot(planeNormal, projectDir);
    // Flipping k for vectors on the normal's side makes the slide run towards the plane from
    // either side. For vector (0, 2, 0), normal (0, 1, 0) and direction (0, -0.5, 0.866), k is 0.5
    // and distance 2, so the vector moves 4 directions to (0, 0, 3.464).
    if (e >= 0.0f) k = -k;
    const float distance = p.magnitude();
    if (distance == 0.0f) return vector;  // already on the plane (or no plane): nothing to slide
    const Vector3 result = vector + projectDir * (distance / k);
    if (IsFinite(result)) return result;
    D::Error("MathUtil",
             "ProjectOnToObliquePlane: the result is not finite (a direction parallel to the plane,",
             "or non-finite input); the vector is returned unchanged.");
    return vector;
}

Vector3 MathUtil::ProjectPointOntoLine(Vector3 lineBegin, Vector3 lineDir, Vector3 point) {
    const float length = lineDir.magnitude();
    // The direction must be a unit vector for the dot product below to be a length along the line.
    // The line has no ends: the result may lie before lineBegin.
    const Vector3 n = length > kFlatNormalizeEpsilon ? lineDir / length : Vector3();
    return lineBegin + n * Vector3::Dot(point - lineBegin, n);
}

float MathUtil::QuantizeFloat(float value, float precision) {
    if (precision == 0.0f || !std::isfinite(precision)) {
        D::Error("MathUtil", "QuantizeFloat was given the precision", precision,
                 "so the value is kept as it is.");
        return value;
    }
    // The tie tests and the added 0.5 work in double, where a float product just under a half does
    // not round up to the next integer.
    const double x = static_cast<double>(value * precision);
    double integer = 0.0;
    // modf gives both parts the sign of x, so -2.5 splits into -2 and -0.5. An even integer part
    // stays on a tie and an odd one moves away from zero: -2.5 becomes -2, -3.5 becomes -4.
    const double fraction = std::modf(x, &integer);
    const bool odd = std::fmod(integer, 2.0) != 0.0;
    double rounded;
    if (x >= 0.0)
        rounded = fraction == 0.5 ? integer + (odd ? 1.0 : 0.0) : std::floor(x + 0.5);
    else
        rounded = fraction == -0.5 ? integer - (odd ? 1.0 : 0.0) : std::ceil(x - 0.5);
    return static_cast<float>(rounded) / precision;
}

// Rounds each component to thousandths: 1.23456 becomes 1235 / 1000 = 1.235.
Vector3 MathUtil::QuantizeVector3(Vector3 value) {
    return {QuantizeFloat(value.x, kQuantizePrecision), QuantizeFloat(value.y, kQuantizePrecision),
            QuantizeFloat(value.z, kQuantizePrecision)};
}

engine::Quaternion MathUtil::QuantizeQuaternion(engine::Quaternion value) {
    return {QuantizeFloat(value.x, kQuantizePrecision), QuantizeFloat(value.y, kQuantizePrecision),
            QuantizeFloat(value.z, kQuantizePrecision), QuantizeFloat(value.w, kQuantizePrecision)};
}
