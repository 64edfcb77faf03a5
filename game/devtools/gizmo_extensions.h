#pragma once
// GizmoExtensions: the shapes the game's editor drawing is made of, drawn through the engine's gizmo pass
// in its current colour and matrix. Vectors are normalised to zero at a length of 1e-5 or less, so a
// degenerate direction collapses a shape instead of failing.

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
    /// Replaces the alpha of the drawing colour.
    static void SetGizmoAlpha(float alpha);

    /// An axis line from centre to centre + normal, and a spiral about it from fromAngle up to
    /// |toAngle| degrees, coloured from PreviewBlue to yellow. THE COLOUR IS LEFT at the last segment's.
    static void DrawSpiral(const engine::Vector3& centre, const engine::Vector3& normal, float fromAngle,
                           float toAngle);

    /// Outlines the rectangle centred on origin with extents firstAxisDirection x sizeFirstAxis (the axis
    /// is not normalised) and unit cross(firstAxisDirection, normalDirection) x sizeSecondAxis.
    static void DrawPlane(const engine::Vector3& origin, const engine::Vector3& normalDirection,
                          const engine::Vector3& firstAxisDirection, float sizeFirstAxis,
                          float sizeSecondAxis);

    /// A line from start to end with a two-line cap at the end: each cap line runs from end to
    /// end - dir x capHeight +/- side x capWidth / 2, with dir = unit(end - start) and side =
    /// unit cross(planeNormal, dir).
    static void DrawArrow(const engine::Vector3& start, const engine::Vector3& end, float capHeight,
                          float capWidth, const engine::Vector3& planeNormal);

    /// The arrow of DrawArrow made of three outlined bands arrowWidth wide: the shaft and the two strokes.
    static void DrawArrow2D(const engine::Vector3& start, const engine::Vector3& end, float capHeight,
                            float capWidth, float arrowWidth, const engine::Vector3& planeNormal);

    /// A square with an orange handle along the first axis and a green one along the second, each ending
    /// in a solid sphere of radius 0.5. The colour comes back rounded to 8 bits a channel.
    static void DrawHandlePlane(const engine::Vector3& origin, const engine::Vector3& normalDirection,
                                const engine::Vector3& firstAxisDirection, float size);

    /// A wire unit cube under the position, rotation and scale. The gizmo matrix is restored after.
    static void DrawRotatedCube(const engine::Vector3& position, const engine::Quaternion& rotation,
                                const engine::Vector3& scale);

    /// A polyline arc in the local x-z plane of TRS(positionWS, rotation) (replacing the gizmo matrix
    /// while it draws): one segment per 10 degrees of |endAngle - startAngle|, rounded half to even,
    /// ALWAYS RUNNING UP from startAngle (0 on local forward, turning toward local right); none under 5.
    static void DrawExpandingCircleSegmentXZ(const engine::Vector3& positionWS,
                                             const engine::Quaternion& rotation, float startAngle,
                                             float endAngle, float radius);

    /// A new mesh, in world terms and one sub-mesh, combining the meshes under the object and its active
    /// descendants; null when no mesh filter is there, an empty mesh when none of them holds a mesh.
    /// THE CALLER OWNS IT and destroys it when done.
    static engine::Mesh* GetMeshOfGameObject(const engine::GameObject* object);

    /// The object's combined mesh, solid, moved so that the object's position lands on `position`.
    static void DrawMeshOfGameObject(const engine::GameObject* object, const engine::Vector3& position);

    /// Among the skinned mesh renderers of the object and its active descendants, in order, the shared
    /// mesh with the most vertices (a later one only when strictly more); null when there is none. Shared:
    /// the caller does not own it.
    static engine::Mesh* GetMeshOfSkinnedGameObject(const engine::GameObject* object);

    /// That mesh, solid, at `position`, turned first 90 degrees about the left axis (-1, 0, 0), then by
    /// `rotation`. Nothing without one, or for an empty mesh.
    static void DrawSkinnedMesh(const engine::GameObject* object, const engine::Vector3& position,
                                const engine::Quaternion& rotation);

    /// The footstep-surface marker: a solid box (1, 0.25, 1) raised 0.125 along up under the matrix
    /// (replacing the gizmo matrix), in the palette colour of the surface type with alpha 0.75. The
    /// colour and matrix are restored after.
    static void DrawNavAudioGizmos(const engine::Matrix4x4& gizmoMatrix, NavFace::NavAudioType navAudioType);

    /// A solid box of `size`, centred on the object's origin, under the object's matrix (and the one
    /// already set, which is restored after).
    static void DrawCubeUnder(const engine::Matrix4x4& localToWorld, const engine::Vector3& size);
};
