/*
 * Tests whether the straight segment between two faces, or two edges, passes through a rectangle.
 * Both forms hand their world positions to one helper, which checks that the plane is active and
 * converts them to local space, where the rectangle lies at z = 0. The edge form uses the edges'
 * own positions, not those of their faces.
 */
#include "game/world/nav/nav_blocker_plane.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/gizmo_recorder.h"
#include "game/devtools/gizmo_extensions.h"
#include "game/world/nav/nav_constants.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_face.h"

bool NavBlockerPlane::IsBlockingConnection(const NavFace* faceA, const NavFace* faceB) const {
    if (faceA == nullptr || faceB == nullptr) return false;
    return BlocksWorldSegment(faceA->worldPosition, faceB->worldPosition);
}

bool NavBlockerPlane::IsBlockingConnection(const NavEdge* edgeA, const NavEdge* edgeB) const {
    if (edgeA == nullptr || edgeB == nullptr) return false;
    return BlocksWorldSegment(edgeA->worldPosition, edgeB->worldPosition);
}

bool NavBlockerPlane::BlocksWorldSegment(engine::Vector3 worldA, engine::Vector3 worldB) const {
    if (!isActiveAndEnabled()) return false;
    const engine::Transform* t = transform();
    return IsBlockedConnection(t->InverseTransformPoint(worldA), t->InverseTransformPoint(worldB));
}

bool NavBlockerPlane::IsBlockedConnection(engine::Vector3 a, engine::Vector3 b) const {
    const bool aPositive = a.z >= 0.0f;
    const bool bPositive = b.z >= 0.0f;
    // Ends on the same side cannot cross. Past this test the ends differ in sign and each is at
    // least 0.01 away, so the divisor below is at least about 0.02 in size.
    if (aPositive == bPositive || std::fabs(a.z) < kBlockerPlaneMinDistance ||
        std::fabs(b.z) < kBlockerPlaneMinDistance)
        return false;
    // t is the negated fraction of the way from a to b, hence the subtractions. For a = (0, 0, 1)
    // and b = (2, 0, -3), t = 1 / -4 = -0.25 and x = 0.5. With width 1 that lies exactly on the
    // border, which does not block.
    const float t = a.z / (b.z - a.z);
    const float x = a.x - (b.x - a.x) * t;
    const float y = a.y - (b.y - a.y) * t;
    return -width / 2.0f < x && x < width / 2.0f && -height / 2.0f < y && y < height / 2.0f;
}

void NavBlockerPlane::OnDrawGizmos() const {
    engine::GizmoRecorder::SetColor(_planeColor);
    GizmoExtensions::DrawCubeUnder(transform()->localToWorldMatrix(), engine::Vector3(width, height, 0.0f));
}

void NavBlockerPlane::RegisterType(engine::TypeBuilder<NavBlockerPlane>& builder) {
    builder.Field("width", &NavBlockerPlane::width).Field("height", &NavBlockerPlane::height);
}
