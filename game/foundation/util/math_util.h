#pragma once
// MathUtil: the game's stateless vector operations. Several read positions as the orthographic game
// camera sees them: "CameraFlattened" compares camera-space positions by x and y only, and the
// Manhattan operations count steps along the screen images of two world axes. All float arithmetic;
// nothing here allocates, and the flattened distances and AbsFast take no square root (navigation
// calls them for every pair of edges it compares).
//
// The camera-space operations without a camera argument use the game camera that CameraUtil finds
// (the camera's own transform, not the rig's).

#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {
class Transform;
}

class MathUtil {
  public:
    static constexpr engine::Vector3 up{0.0f, 1.0f, 0.0f};
    static constexpr engine::Vector3 down{0.0f, -1.0f, 0.0f};
    static constexpr engine::Vector3 left{-1.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 right{1.0f, 0.0f, 0.0f};

    /// Below this, a 2-D image of an axis is too short to give a direction.
    static constexpr float kFlatNormalizeEpsilon = 1e-5f;
    /// Below this product of squared lengths, two directions have no skew angle (it reads 0).
    static constexpr float kSkewEpsilon = 1e-15f;
    /// Precision of the saved positions and orientations.
    static constexpr float kQuantizePrecision = 1000.0f;

    static constexpr float AbsFast(float a) { return a < 0.0f ? -a : a; }
    static constexpr float DistanceSquared(engine::Vector3 v1, engine::Vector3 v2) {
        const float dx = v2.x - v1.x, dy = v2.y - v1.y, dz = v2.z - v1.z;
        return dx * dx + dy * dy + dz * dz;
    }
    /// Entry-wise from + t(to - from), t clamped to 0..1.
    static engine::Matrix4x4 MatrixLerp(const engine::Matrix4x4& from, const engine::Matrix4x4& to, float t) {
        return engine::Matrix4x4::Lerp(from, to, t);
    }
    /// dx² + dy² of two camera-space positions; z is ignored.
    static constexpr float DistanceSquaredCameraFlattened(engine::Vector3 v1, engine::Vector3 v2) {
        const float dx = v2.x - v1.x, dy = v2.y - v1.y;
        return dx * dx + dy * dy;
    }
    /// (10·dx)² + dy²: a horizontal difference weighs ten times a vertical one.
    static constexpr float VerticalDistanceSquaredCameraFlattened(engine::Vector3 v1, engine::Vector3 v2) {
        const float dx = 10.0f * (v2.x - v1.x), dy = v2.y - v1.y;
        return dx * dx + dy * dy;
    }
    static constexpr float ManhattanDistance(engine::Vector2 v1, engine::Vector2 v2) {
        return AbsFast(v2.x - v1.x) + AbsFast(v2.y - v1.y);
    }

    /// Manhattan distance of two camera-space positions counted along the screen images of the world
    /// x and z axes. Axes whose images are (nearly) parallel give a huge or infinite distance.
    static float ManhattanDistanceInCameraSpace(engine::Vector2 v1, engine::Vector2 v2);
    static float ManhattanDistanceInCameraSpace(engine::Vector2 v1, engine::Vector2 v2,
                                                const engine::Transform& camera);
    /// Splits worldVector into world steps along the screen images of the two axes, each slid onto the
    /// plane of the two axes along the camera's forward direction. Steps that come out non-finite (axes
    /// whose images are parallel) are zero, with an error line.
    static void GetImpossibleManhattanVectors(engine::Vector3 worldVector, engine::Vector3 worldAxis1,
                                              engine::Vector3 worldAxis2, engine::Vector3& xStep,
                                              engine::Vector3& zStep);
    static void GetImpossibleManhattanVectors(engine::Vector3 worldVector, engine::Vector3 worldAxis1,
                                              engine::Vector3 worldAxis2, engine::Vector3& xStep,
                                              engine::Vector3& zStep, const engine::Transform& camera);

    /// Slides vector along projectDir onto the plane through the origin normal to planeNormal (unit
    /// normal). A zero normal gives vector. A projectDir parallel to the plane has no answer: vector
    /// comes back unchanged, with an error line unless it already lies on the plane.
    static engine::Vector3 ProjectOnToObliquePlane(engine::Vector3 vector, engine::Vector3 planeNormal,
                                                   engine::Vector3 projectDir);
    /// The point of the line nearest `point`; a zero lineDir gives lineBegin.
    static engine::Vector3 ProjectPointOntoLine(engine::Vector3 lineBegin, engine::Vector3 lineDir,
                                                engine::Vector3 point);

    /// value rounded to a multiple of 1/precision, ties to even: (1.25, 2) gives 1, (1.75, 2) gives 2.
    static float QuantizeFloat(float value, float precision);
    static engine::Vector3 QuantizeVector3(engine::Vector3 value);
    /// Each component quantised; the result is not renormalised.
    static engine::Quaternion QuantizeQuaternion(engine::Quaternion value);
};
