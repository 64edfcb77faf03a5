/*
 * Takes the pan rectangle's size from the camera's view at start and again whenever
 * OnScreenSizeChanged is called. Zooming between those calls leaves the rectangle alone, so it can
 * serve as a fixed limit while the view shrinks.
 */
#include "game/world/camera/camera_pan_bounds.h"

#include "engine/core/transform.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"
#include "engine/render/gizmo_recorder.h"
#include "game/world/camera/camera_pan_controller.h"
#include "game/world/camera/camera_service.h"

void CameraPanBounds::Start() {
    if (CameraService::IsValid()) cam = CameraService::Instance()->GetCurrentCamera();
    if (cam) OnScreenSizeChanged();
}

void CameraPanBounds::OnScreenSizeChanged() {
    engine::Camera* camera = cam.Get();
    if (!camera) return;
    engine::Camera* mainCamera = engine::Camera::main();
    const float aspect =
        CameraPanController::VisibleAspectRatio(mainCamera ? mainCamera->aspect() : camera->aspect());
    // orthographicSize is half the view's height: at size 5 and aspect 2 the rectangle is 20 wide
    // and 10 high.
    size = {aspect * 2.0f * camera->orthographicSize, 2.0f * camera->orthographicSize};
}

void CameraPanBounds::OnDrawGizmos() const {
    if (!cam) return;
    const engine::Matrix4x4 previousMatrix = engine::GizmoRecorder::matrix();
    engine::GizmoRecorder::SetMatrix(transform()->localToWorldMatrix());
    engine::GizmoRecorder::SetColor(kBoundsGizmoColour);
    engine::GizmoRecorder::DrawWireCube(engine::Vector3::zero, engine::Vector3(size.x, size.y, 0.0f));
    engine::GizmoRecorder::SetMatrix(previousMatrix);
}
