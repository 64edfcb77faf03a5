#pragma once
// CameraService: the scene service that names the game camera for the rest of the game and sizes it
// to the screen. The designer lists the screen shapes the game supports, each with the number of
// blocks that must fit across; sizing picks the entry matching the device's aspect and sets the
// camera's orthographic size from it. The chosen entry also carries the zoom factors of camera moves.
//
// Sizing runs once, in the set-up step: a later change of screen size is not picked up here.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/reflect/enum_names.h"
#include "engine/reflect/type_builder.h"
#include "tavik-common/core/General/service.h"

class CameraService : public Service<CameraService> {
  public:
    /// One supported screen shape. Copied whole.
    struct AspectRatioInfo {
        /// Stored by number in scene data.
        enum class ZoomLevels : std::int32_t {
            Default = 0,
            Plinth = 1,
            Close = 2,
            MediumClose = 3,
            Wide = 4,
            LevelSelectWide = 5,
            TitleScreenZoom = 6,
            RotatorsTutWelcomeChild = 7,
        };

        std::string name;
        /// Outline colour of this shape in the camera targets' debug drawing.
        engine::Color color{0.0f, 0.0f, 0.0f, 0.0f};
        /// Screen width over height (below 1 in portrait).
        float aspectRatio = 0.0f;
        float numHorizontalBlocks = 0.0f;
        // Multipliers of numHorizontalBlocks: above 1 shows more of the scene, below 1 less.
        float closeZoom = 0.0f;
        float mediumCloseZoom = 0.0f;
        float plinthZoom = 0.0f;
        float wideZoom = 0.0f;
        float levelSelectWideZoom = 0.0f;
        float titleScreenZoom = 0.0f;
        float rotatorsTutWelcomeChildZoom = 0.0f;

        /// The factor of the level; Default (and any value outside the list) is 1.
        float GetZoomLevel(ZoomLevels zoomLevel) const;
        /// The orthographic size of this shape; NaN when it has no usable aspect.
        float GetCameraSize() const;
    };

    std::vector<AspectRatioInfo> supportedAspectRatios;
    /// The current camera's size in pixels, refreshed every frame.
    float pixelWidth = 0.0f;
    float pixelHeight = 0.0f;
    /// World units per screen pixel, refreshed every frame.
    float pixelsToTavikUnits = 0.0f;
    /// Set by scene data when the scene sizes its camera itself: sizing then does nothing.
    bool usingCustomCameraSize = false;
    /// Edit-time preview only; nothing reads it while the game runs.
    AspectRatioInfo::ZoomLevels editTimeZoomLevel = AspectRatioInfo::ZoomLevels::Default;

    /// The entry the last sizing chose; all zero (no name) until a sizing chose one.
    const AspectRatioInfo& currentAspectRatio() const { return _currentAspectRatio; }

    /// Null when none is set and sizing found no main camera. Valid for the current call.
    engine::Camera* GetCurrentCamera() const { return _currentCamera.Get(); }
    void SetCurrentCamera(engine::Camera* camera) { _currentCamera = camera; }
    /// Takes the engine's main camera (which may be none) when no live camera is set.
    void FindCurrentCamera();

    /// Picks the screen shape for the camera's aspect and sizes the camera from it.
    void UpdateCameraSize();

    /// numHorizontalBlocks x sqrt(2) / aspectRatio / 2. NaN when aspectRatio is not positive and
    /// finite: NaN is how "no size" reaches camera moves, which then leave the camera alone.
    static float CalculateCameraSizeForNumHorizontalBlocks(float numHorizontalBlocks, float aspectRatio);
    static float CalculateNumHorizontalBlocksThatFitInCamera(float cameraSize, float aspectRatio);

    /// Full height and width every supported shape shows, less one unit each way.
    void CalculateSafeArea(float& height, float& width) const;
    /// Full height and width some supported shape shows, plus one unit each way.
    void CalculateUnsafeArea(float& height, float& width) const;

    void Awake() override;
    /// Registers as the scene's service as soon as the fields are read, before any set-up step.
    void OnAfterLoad() override;
    void Update() override;

    static void RegisterType(engine::TypeBuilder<CameraService>& builder);

  private:
    void ApplyAspectRatio(engine::Camera& camera, const AspectRatioInfo& entry);

    AspectRatioInfo _currentAspectRatio;
    engine::Ref<engine::Camera> _currentCamera;
};

template <>
struct engine::EnumNames<CameraService::AspectRatioInfo::ZoomLevels> {
    static constexpr engine::EnumName values[] = {
        {"Default", 0}, {"Plinth", 1},          {"Close", 2},           {"MediumClose", 3},
        {"Wide", 4},    {"LevelSelectWide", 5}, {"TitleScreenZoom", 6}, {"RotatorsTutWelcomeChild", 7}};
};
