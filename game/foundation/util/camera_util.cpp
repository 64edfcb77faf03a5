/*
 * Finds the game camera and converts points between world units, pixels and viewport positions.
 * One lookup serves everything: GetCamera and GetCameraTransform each keep half of its result, and
 * the conversion factor is built on GetCamera. The conversions take their scale from the game
 * camera but their pixel size from the main camera or the camera passed in, so they assume that
 * these views match. On failure they log an error and return zero or the unchanged input.
 */
#include "game/foundation/util/camera_util.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/world/camera/camera_controller.h"
#include "game/world/camera/camera_service.h"
#include "tavik-common/core/Console/d.h"
#include "tavik-common/core/General/scene_search.h"

namespace {

constexpr const char* kCategory = "Camera";

/// Reports a broken rig once per culprit: the lookup runs many times a frame, and one line names
/// the fix as well as a thousand would.
template <class... A>
void ReportOnce(const engine::Object* culprit, const A&... items) {
    // Remembers just the latest culprit, so reports on A, B and A again give three lines. The
    // lengths of the message literals are part of the template arguments, so messages of different
    // length each have their own memory.
    static engine::Ref<engine::Object> lastReported;
    const engine::Ref<engine::Object> ref(const_cast<engine::Object*>(culprit));
    if (lastReported.SameAs(ref)) return;
    lastReported = ref;
    D::Error(kCategory, items..., culprit);
}

/// The conversion factor, or false after an error line when it cannot scale anything.
bool UsableFactor(float& factor, const char* operation) {
    factor = CameraUtil::GetPixelToWorldUnitsConversionFactor();
    // A pixel height of 0 makes the factor infinite, or NaN when the size is 0 too, and both are
    // refused here. Without a game camera the factor is 0, and this error line follows the one
    // already logged.
    if (factor > 0.0f && std::isfinite(factor)) return true;
    D::Error(kCategory, operation, "needs a game camera with a positive orthographic size");
    return false;
}

}  // namespace

void CameraUtil::GetCameraAndCameraTransform(engine::Camera*& camera, engine::Transform*& cameraTransform) {
    // Cleared first, so a caller's old pointers never survive a failed lookup.
    camera = nullptr;
    cameraTransform = nullptr;
    if (CameraService::IsValid()) camera = CameraService::Instance()->GetCurrentCamera();

    if (camera != nullptr) {
        if (const CameraController* rig = camera->GetComponentInParent<CameraController>()) {
            // This path gives the rig's own transform, while the scene search below prefers the
            // rig's cameraMovementTarget.
            cameraTransform = rig->transform();
            return;
        }
        ReportOnce(camera,
                   "The game camera has no CameraController on its object or above it; its own transform "
                   "stands in for the rig");
        cameraTransform = camera->transform();
        return;
    }

    // A rig found here ends the search even when it yields no camera, and the main camera is not
    // tried. The transform can then be set while the camera is null, so callers must test each
    // pointer they use.
    if (CameraController* rig = TavikCommon::FindFirstInLoadedScenes<CameraController>()) {
        camera = rig->GetComponentInChildren<engine::Camera>();
        cameraTransform = rig->cameraMovementTarget.Get();
        if (cameraTransform == nullptr) {
            ReportOnce(rig,
                       "CameraController has no cameraMovementTarget; the rig's own transform stands in");
            cameraTransform = rig->transform();
        }
        return;
    }

    camera = engine::Camera::main();
    if (camera != nullptr) cameraTransform = camera->transform();
}

engine::Camera* CameraUtil::GetCamera() {
    engine::Camera* camera = nullptr;
    engine::Transform* cameraTransform = nullptr;
    GetCameraAndCameraTransform(camera, cameraTransform);
    return camera;
}

engine::Transform* CameraUtil::GetCameraTransform() {
    engine::Camera* camera = nullptr;
    engine::Transform* cameraTransform = nullptr;
    GetCameraAndCameraTransform(camera, cameraTransform);
    return cameraTransform;
}

float CameraUtil::GetPixelToWorldUnitsConversionFactor() {
    const engine::Camera* camera = GetCamera();
    if (camera == nullptr) {
        D::Error(kCategory, "No game camera to convert pixels to world units");
        return 0.0f;
    }
    const float size = camera->orthographicSize;
    // The orthographic size is half the view's height, hence the doubling: a size of 5 over 1000
    // pixels gives 10 / 1000 = 0.01 units per pixel.
    return (size + size) / static_cast<float>(camera->pixelHeight());
}

engine::Vector2 CameraUtil::CameraSpaceToViewportSpace(engine::Vector2 camSpaceVector) {
    float f = 0.0f;
    if (!UsableFactor(f, "CameraSpaceToViewportSpace")) return {0.0f, 0.0f};
    const engine::Camera* main = engine::Camera::main();
    if (main == nullptr) {
        D::Error(kCategory, "CameraSpaceToViewportSpace needs a main camera");
        return {0.0f, 0.0f};
    }
    const float width = static_cast<float>(main->pixelWidth());
    const float height = static_cast<float>(main->pixelHeight());
    const float pixelsPerUnit = 1.0f / f;
    // Pixels are counted from the centre, so half the view is added before dividing by its size.
    // At 0.01 units per pixel on 2000 x 1000, the point (1, -2) becomes (100 + 1000) / 2000 = 0.55
    // and (-200 + 500) / 1000 = 0.3.
    return {(camSpaceVector.x * pixelsPerUnit + width * 0.5f) / width,
            (camSpaceVector.y * pixelsPerUnit + height * 0.5f) / height};
}

engine::Vector2 CameraUtil::AddWorldUnitsToViewportPosition(engine::Vector2 viewportPos,
                                                            engine::Vector2 additionalUnits,
                                                            engine::Camera* cam) {
    float f = 0.0f;
    if (!UsableFactor(f, "AddWorldUnitsToViewportPosition")) return viewportPos;
    // Dividing by the factor turns units into pixels: 0.5 units at 0.01 is 50 pixels. The check of
    // cam is left to the callee.
    return AddPixelsToNormalizedScreenCoordinate(viewportPos, cam,
                                                 {additionalUnits.x / f, additionalUnits.y / f});
}

engine::Vector2 CameraUtil::AddPixelsToNormalizedScreenCoordinate(engine::Vector2 viewportPos,
                                                                  engine::Camera* cam,
                                                                  engine::Vector2 additionalPixels) {
    if (!engine::IsAlive(cam)) {
        D::Error(kCategory, "AddPixelsToNormalizedScreenCoordinate was given no camera");
        return viewportPos;
    }
    const float width = static_cast<float>(cam->pixelWidth());
    const float height = static_cast<float>(cam->pixelHeight());
    // The position is scaled to pixels, shifted and scaled back: 0.5 on a width of 800 plus 80
    // pixels gives (80 + 400) / 800 = 0.6.
    return {(additionalPixels.x + viewportPos.x * width) / width,
            (additionalPixels.y + viewportPos.y * height) / height};
}

engine::Vector2 CameraUtil::PixelSpaceToCameraSpace(engine::Vector2 pixelSpace) {
    // The factor is only multiplied with here, so a factor of 0 gives the origin and needs no
    // guard against division.
    const float f = GetPixelToWorldUnitsConversionFactor();
    const engine::Camera* main = engine::Camera::main();
    if (main == nullptr) {
        D::Error(kCategory, "PixelSpaceToCameraSpace needs a main camera");
        return {0.0f, 0.0f};
    }
    const float width = static_cast<float>(main->pixelWidth());
    const float height = static_cast<float>(main->pixelHeight());
    // y is flipped because it counts down from the top. At 0.01 on 2000 x 1000, pixel (1500, 200)
    // gives x = 0.01 * 500 = 5 and y = 0.01 * (800 - 500) = 3.
    return {f * (pixelSpace.x - width * 0.5f), f * ((height - pixelSpace.y) - height * 0.5f)};
}
