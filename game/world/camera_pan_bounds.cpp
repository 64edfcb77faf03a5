/*
 * Sizes the pan area to what the current camera shows; without a camera, size keeps its earlier
 * value.
 */
#include "game/world/camera_pan_bounds.h"

#include "game/world/camera_pan_controller.h"
#include "game/world/camera_service.h"

void CameraPanBounds::Start() {
    if (CameraService::IsValid()) cam = CameraService::Instance()->GetCurrentCamera();
    if (cam) OnScreenSizeChanged();
}

void CameraPanBounds::OnScreenSizeChanged() {
    engine::Camera* camera = cam.Get();
    if (!camera) return;
    engine::Camera* mainCamera = engine::Camera::main();
    const float aspect = CameraPanController::VisibleAspectRatio(mainCamera ? mainCamera->aspect() : camera->aspect());
    // orthographicSize is half the view height: 5 with a visible aspect of 1.5 gives 15 by 10.
    size = {aspect * 2.0f * camera->orthographicSize, 2.0f * camera->orthographicSize};
}
