/*
 * Limits a point to a rectangle lying in the camera's screen plane and draws that rectangle for
 * the editor. The reduced size is read from the transform's local scale at each call; the full
 * size adds what the camera from CameraUtil can see, so it changes with the camera's size and
 * aspect. The clamp and the drawing both use the reduced size, which keeps the outline in step
 * with the limit.
 */
#include "game/world/camera/camera_region.h"

#include "engine/camera/camera.h"
#include "engine/core/transform.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/render/gizmo_recorder.h"
#include "game/devtools/gizmo_extensions.h"
#include "game/foundation/util/camera_util.h"

namespace {

/// Moves `value` to the nearer edge of [centre - half, centre + half] when it lies outside.
float ClampAround(float centre, float value, float half) {
    // With centre 10 and half 2, a value of 13 gives -3 and returns 12, while 7 gives 3 and
    // returns 8.
    if (centre - value < -half) return centre + half;
    if (centre - value > half) return centre - half;
    return value;
}

}  // namespace

float CameraRegion::GetReducedWidth() const {
    return transform()->localScale().x;
}

float CameraRegion::GetReducedHeight() const {
    return transform()->localScale().y;
}

float CameraRegion::GetWidth() const {
    const engine::Camera* camera = CameraUtil::GetCamera();
    if (camera == nullptr) return GetReducedWidth();
    // The orthographic size is half the visible height, so size 5 at aspect 0.5 adds 5 to the
    // width, and GetHeight adds 10.
    return GetReducedWidth() + camera->orthographicSize * camera->aspect() * 2.0f;
}

float CameraRegion::GetHeight() const {
    const engine::Camera* camera = CameraUtil::GetCamera();
    if (camera == nullptr) return GetReducedHeight();
    return GetReducedHeight() + 2.0f * camera->orthographicSize;
}

engine::Vector3 CameraRegion::CalculateClosestPointInsideRegion(engine::Vector3 position) const {
    // Without a camera frame the box is taken in world axes.
    const engine::Transform* frame = CameraUtil::GetCameraTransform();
    const engine::Vector3 centreWorld = transform()->position();
    // Centre and point must go through the same frame before they are compared. Only x and y of q
    // change afterwards, so its z returns to world space as it came.
    const engine::Vector3 r = frame != nullptr ? frame->InverseTransformPoint(centreWorld) : centreWorld;
    engine::Vector3 q = frame != nullptr ? frame->InverseTransformPoint(position) : position;
    q.x = ClampAround(r.x, q.x, GetReducedWidth() * 0.5f);
    q.y = ClampAround(r.y, q.y, GetReducedHeight() * 0.5f);
    return frame != nullptr ? frame->TransformPoint(q) : q;
}

void CameraRegion::OnDrawGizmos() const {
    const engine::Transform* frame = CameraUtil::GetCameraTransform();
    const engine::Quaternion frameRotation =
        frame != nullptr ? frame->rotation() : engine::Quaternion::identity;
    const engine::Vector3 normal = frameRotation * engine::Vector3::forward;
    const engine::Vector3 firstAxis = (frameRotation * transform()->rotation()) * engine::Vector3::right;
    const engine::Vector3 centre = transform()->position();

    const engine::GizmoRecorder::Scope keep;
    engine::GizmoRecorder::SetMatrix(engine::Matrix4x4::identity);
    engine::GizmoRecorder::SetColor(kFullBoxGizmoColour);
    GizmoExtensions::DrawPlane(centre, normal, firstAxis, GetWidth(), GetHeight());
    if (GetReducedWidth() >= 0.0f && GetReducedHeight() >= 0.0f) {
        engine::GizmoRecorder::SetColor(kReducedBoxGizmoColour);
        GizmoExtensions::DrawPlane(centre, normal, firstAxis, GetReducedWidth(), GetReducedHeight());
    }
}
