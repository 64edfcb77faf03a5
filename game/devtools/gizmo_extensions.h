#pragma once
// GizmoExtensions: the shapes the game's editor drawing is made of, drawn through GizmoRecorder in its
// current colour and matrix.

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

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

    /// A new mesh combining every mesh under the object in world terms, or null when it has none.
    /// THE CALLER OWNS IT and destroys it when done.
    static engine::Mesh* GetMeshOfGameObject(const engine::GameObject* object);
};
