/*
 * Turns a list of screen shapes into one orthographic size for the game camera and keeps the shape
 * it chose. UpdateCameraSize finds the camera, compares its aspect with the entries and passes the
 * winner to ApplyAspectRatio, which stores size and entry together. Camera moves later read that
 * stored entry for their own sizes. Update only refreshes the pixel measurements, and the two area
 * functions fold over the whole list whichever entry was chosen. NaN stands for "no size"
 * throughout, and IsUsable keeps such entries out of the choice and the areas.
 */
#include "game/world/camera/camera_service.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/math/mathf.h"
#include "game/world/camera/world_constants.h"
#include "tavik-common/core/Console/d.h"

namespace {

constexpr const char* kCategory = "Camera";

/// A shape sizing can use: one whose size is a positive, finite number.
bool IsUsable(const CameraService::AspectRatioInfo& entry) {
    // An entry left at its default zeros has NaN for a size and fails the first test; a zero or
    // negative block count fails the second.
    const float size = entry.GetCameraSize();
    return std::isfinite(size) && size > 0.0f;
}

/// Full height and width of every usable shape, reduced by `pick` from the starting extremes.
template <class Pick>
void FoldAreas(const std::vector<CameraService::AspectRatioInfo>& entries, float start, Pick pick,
               float& height, float& width) {
    // Height and width are folded separately, so they may come from different shapes: 10 high by 5
    // wide and 6 high by 8 wide give 6 by 5 for the minimum. With no usable entry both outputs
    // keep the starting extreme.
    height = start;
    width = start;
    for (const CameraService::AspectRatioInfo& entry : entries) {
        if (!IsUsable(entry)) continue;
        const float h = 2.0f * entry.GetCameraSize();
        const float w = entry.aspectRatio * h;
        height = pick(height, h);
        width = pick(width, w);
    }
}

}  // namespace

float CameraService::AspectRatioInfo::GetZoomLevel(ZoomLevels zoomLevel) const {
    switch (zoomLevel) {
        case ZoomLevels::Plinth:
            return plinthZoom;
        case ZoomLevels::Close:
            return closeZoom;
        case ZoomLevels::MediumClose:
            return mediumCloseZoom;
        case ZoomLevels::Wide:
            return wideZoom;
        case ZoomLevels::LevelSelectWide:
            return levelSelectWideZoom;
        case ZoomLevels::TitleScreenZoom:
            return titleScreenZoom;
        case ZoomLevels::RotatorsTutWelcomeChild:
            return rotatorsTutWelcomeChildZoom;
        case ZoomLevels::Default:
            // Default shares the final return with numbers outside the enum, which can occur
            // because scene data stores the level as a plain number.
            break;
    }
    return 1.0f;
}

float CameraService::AspectRatioInfo::GetCameraSize() const {
    return CalculateCameraSizeForNumHorizontalBlocks(numHorizontalBlocks, aspectRatio);
}

float CameraService::CalculateCameraSizeForNumHorizontalBlocks(float numHorizontalBlocks, float aspectRatio) {
    // An aspect of 0 would give 0/0 or an infinite size; both must read as "no size" to the moves.
    if (!(aspectRatio > 0.0f) || !std::isfinite(aspectRatio)) return std::numeric_limits<float>::quiet_NaN();
    // Blocks times block width is the visible width, dividing by the aspect gives the height, and
    // half of that is the size. Ten blocks at aspect 0.5 give about 14.14, a view 28.28 high and
    // 14.14 wide.
    return numHorizontalBlocks * kBlockScreenWidth / aspectRatio * 0.5f;
}

float CameraService::CalculateNumHorizontalBlocksThatFitInCamera(float cameraSize, float aspectRatio) {
    // The inverse of the size calculation: size 14.14 at aspect 0.5 gives ten blocks again.
    return 2.0f * cameraSize * aspectRatio / kBlockScreenWidth;
}

void CameraService::CalculateSafeArea(float& height, float& width) const {
    FoldAreas(
        supportedAspectRatios, engine::Mathf::MaxValue, [](float a, float b) { return b < a ? b : a; },
        height, width);
    // When no entry was usable the extreme is so large that the margin is lost in rounding.
    // CameraTarget's drawing relies on this to recognise an area without a shape.
    height -= kCameraAreaMargin;
    width -= kCameraAreaMargin;
}

void CameraService::CalculateUnsafeArea(float& height, float& width) const {
    FoldAreas(
        supportedAspectRatios, -engine::Mathf::MaxValue, [](float a, float b) { return b > a ? b : a; },
        height, width);
    height += kCameraAreaMargin;
    width += kCameraAreaMargin;
}

void CameraService::FindCurrentCamera() {
    // A live camera is kept even if the engine's main camera has changed since; the lookup runs
    // again once the reference is dead.
    if (!_currentCamera) _currentCamera = engine::Camera::main();
}

void CameraService::UpdateCameraSize() {
    // This returns before the camera lookup, so in such a scene the current camera has to come
    // from scene data, SetCurrentCamera or a direct call of FindCurrentCamera.
    if (usingCustomCameraSize) return;
    FindCurrentCamera();
    engine::Camera* camera = _currentCamera.Get();
    if (camera == nullptr) return;
    if (supportedAspectRatios.empty()) {
        D::Error(kCategory, "CameraService lists no supported aspect ratios; the camera keeps its scene size",
                 this);
        return;
    }

    const float deviceAspect = camera->aspect();
    const AspectRatioInfo* nearest = nullptr;
    float nearestDistance = engine::Mathf::MaxValue;
    for (std::size_t i = 0; i < supportedAspectRatios.size(); ++i) {
        const AspectRatioInfo& entry = supportedAspectRatios[i];
        if (!IsUsable(entry)) {
            // Entries are checked as the loop reaches them, so one behind a close enough match is
            // not reported.
            D::Error(kCategory, "Aspect ratio entry", static_cast<int>(i), entry.name,
                     "needs a positive aspect ratio and block count; skipped", this);
            continue;
        }
        const float distance = std::fabs(entry.aspectRatio - deviceAspect);
        // Designers list shapes by preference: the first close enough wins over a nearer later one.
        if (distance < kAspectRatioMatchTolerance) {
            ApplyAspectRatio(*camera, entry);
            return;
        }
        // The fallback when nothing is within the tolerance: for a device at 0.6, entries at 0.75
        // and 0.5 lie 0.15 and 0.1 away, and 0.5 wins. The strict comparison lets the earlier of
        // two equally distant entries win.
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = &entry;
        }
    }
    // If every entry was skipped, both the camera's size and the stored entry stay as they were.
    if (nearest != nullptr) ApplyAspectRatio(*camera, *nearest);
}

void CameraService::ApplyAspectRatio(engine::Camera& camera, const AspectRatioInfo& entry) {
    camera.orthographicSize = entry.GetCameraSize();
    // The stored copy must be the entry that set the size, because camera moves work out their
    // final size from its block count, aspect and zoom factors.
    _currentAspectRatio = entry;
}

void CameraService::Awake() {
    Service<CameraService>::Awake();
    UpdateCameraSize();
}

void CameraService::OnAfterLoad() {
    SetInstance(this);
}

void CameraService::Update() {
    // Without an editor the game is always running, so the edit-time preview resize never applies.
    const engine::Camera* camera = _currentCamera.Get();
    // Without a live camera the three measurements keep their last values.
    if (camera == nullptr) return;
    pixelWidth = static_cast<float>(camera->pixelWidth());
    pixelHeight = static_cast<float>(camera->pixelHeight());
    // Twice the orthographic size is the visible height in world units, so size 5 on a screen 1000
    // pixels high gives 0.01 units per pixel.
    pixelsToTavikUnits = (camera->orthographicSize + camera->orthographicSize) / pixelHeight;
}

void CameraService::RegisterType(engine::TypeBuilder<CameraService>& builder) {
    builder.Field("supportedAspectRatios", &CameraService::supportedAspectRatios)
        .Field("_currentAspectRatio", &CameraService::_currentAspectRatio)
        .Field("_currentCamera", &CameraService::_currentCamera)
        .Field("pixelWidth", &CameraService::pixelWidth)
        .Field("pixelHeight", &CameraService::pixelHeight)
        .Field("pixelsToTavikUnits", &CameraService::pixelsToTavikUnits)
        .Field("usingCustomCameraSize", &CameraService::usingCustomCameraSize)
        .Field("editTimeZoomLevel", &CameraService::editTimeZoomLevel)
        .Method("GetCurrentCamera", &CameraService::GetCurrentCamera)
        .Method("SetCurrentCamera", &CameraService::SetCurrentCamera, {"camera"})
        .Method("FindCurrentCamera", &CameraService::FindCurrentCamera)
        .Method("UpdateCameraSize", &CameraService::UpdateCameraSize)
        .StaticMethod("CalculateCameraSizeForNumHorizontalBlocks",
                      &CameraService::CalculateCameraSizeForNumHorizontalBlocks,
                      {"numHorizontalBlocks", "aspectRatio"})
        .StaticMethod("CalculateNumHorizontalBlocksThatFitInCamera",
                      &CameraService::CalculateNumHorizontalBlocksThatFitInCamera,
                      {"cameraSize", "aspectRatio"});
}
