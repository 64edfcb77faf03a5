#pragma once
// GizmoExtensions: the shapes the game's editor drawing is made of, drawn through GizmoRecorder in its
// current colour and matrix.

#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/world/nav/nav_face.h"

namespace engine {
class GameObject;
class Mesh;
}  // namespace engine

class GizmoExtensions {
  public:
    /// Outlines the rectangle centred on origin with full extents sizeFirstAxis along
    /// firstAxisDirection and sizeSecondAxis along unit cross(firstAxisDirection, normalDirection)
    /// (no extent when that cross product is shorter than 1e-5): four lines between its corners.
    static void DrawPlane(const engine::Vector3& origin, const engine::Vector3& normalDirection,
                          const engine::Vector3& firstAxisDirection, float sizeFirstAxis,
                          float sizeSecondAxis);

    /// A polyline arc in the local x-z plane under the position and rotation, from startAngle to
    /// endAngle degrees (0 on local forward, turning toward local right), about one segment per 10 degrees.
    static void DrawExpandingCircleSegmentXZ(const engine::Vector3& positionWS,
                                             const engine::Quaternion& rotation, float startAngle,
                                             float endAngle, float radius);

    /// A line from start to end with a two-line cap at the end: each cap line runs from end to
    /// end - dir x capHeight +/- side x capWidth / 2, with dir = unit(end - start) and side =
    /// unit cross(planeNormal, dir) (each zero below length 1e-5).
    static void DrawArrow(const engine::Vector3& start, const engine::Vector3& end, float capHeight,
                          float capWidth, const engine::Vector3& planeNormal);

    /// The footstep-surface marker: a solid box (1, 0.25, 1) raised 0.125 along up under the matrix, in
    /// the palette colour of the surface type with alpha 0.75.
    static void DrawNavAudioGizmos(const engine::Matrix4x4& gizmoMatrix, NavFace::NavAudioType navAudioType);

    /// A wire unit cube under the position, rotation and scale. The recorder's matrix is restored after.
    static void DrawRotatedCube(const engine::Vector3& position, const engine::Quaternion& rotation,
                                const engine::Vector3& scale);

    /// A solid box of `size`, centred on the object's origin, under the object's matrix (and the one
    /// already set, which is restored after).
    static void DrawCubeUnder(const engine::Matrix4x4& localToWorld, const engine::Vector3& size);

    /// Replaces the alpha of the drawing colour.
    static void SetGizmoAlpha(float alpha);

    /// A new mesh combining every mesh under the object in world terms, or null when it has none.
    /// THE CALLER OWNS IT and destroys it when done.
    static engine::Mesh* GetMeshOfGameObject(const engine::GameObject* object);
};
