#pragma once
// CameraTarget: a named camera pose that scene logic cuts or moves the camera rig to. Its world
// position (and rotation) is where the rig should look; it may carry a background colour for the
// camera. Level scripting calls its operations by name: an instant cut (LookAt) or one of four timed
// moves, routines that ease the rig from where it is to the target along a curve, optionally turning
// it and zooming to one of the current screen shape's zoom levels. A cut or a move that ends marks
// every navigation face dirty, because the walkable graph is linked as seen through the camera.
//
// Process-wide: the registry of enabled targets and the names of the current target and of the one
// being moved to, which analytics and the developer overlay report.
//
// While the replay flag is set a cut or move lands on its end state (turn and zoom included) within
// its first step and the graph is relinked for the new view within that call, in the scenes whose mode
// relinks at all. Without the scene's rig (or with a rig lacking its movement target or orientation
// space) a cut or move logs an error line and does nothing.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/reflect/type_builder.h"
#include "game/world/camera/camera_service.h"

class CameraController;

class CameraTarget : public engine::Behaviour {
  public:
    using ZoomLevels = CameraService::AspectRatioInfo::ZoomLevels;

    static constexpr std::string_view DEFAULT_CAMERA_TARGET_NAME = "DefaultCameraTarget";
    static constexpr std::string_view DEFAULT_TRANSITIONING_TO_CAMERA_TARGET_NAME = "";

    // Editor drawing: each shown screen shape's frame carries an arrow inset from one corner that
    // points the way the shot's up lies on the screen.
    static constexpr float kGizmoArrowLength = 1.5f;
    static constexpr float kGizmoArrowCapHeight = 0.7f;
    static constexpr float kGizmoArrowCapWidth = 0.5f;
    static constexpr float kGizmoArrowInsetFirstAxis = 1.0f;
    static constexpr float kGizmoArrowInsetSecondAxis = 1.5f;
    static constexpr engine::Color kSafeZoneGizmoColour{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color kUnsafeZoneGizmoColour{1.0f, 0.0f, 0.0f, 1.0f};

    /// Whether cuts and moves blend the camera's background towards backgroundColor.
    bool setBackgroundColorOnCamera = false;
    engine::Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};

    // ---- Names (process-wide) ----

    /// The target the rig is at, as analytics and the developer overlay report it. Kept across scene
    /// changes until the next rig start resets it.
    static const std::string& currentCameraTargetName();
    static void SetCurrentCameraTargetName(std::string_view name);
    /// The target a running move heads for; empty when none.
    static const std::string& transitioningToCameraTargetName();
    static void SetTransitioningToCameraTargetName(std::string_view name);

    static void ResetCurrentCameraTargetNames();
    static void SetCurrentCameraTargetNames(std::string_view current, std::string_view transitioning);
    /// "current -> transitioning", or the current name alone when nothing is being moved to.
    static std::string GetFormattedCurrentCameraTargetName();

    /// Every enabled target, in the order they were enabled. An entry whose target was destroyed
    /// without being disabled reads null.
    static const std::vector<engine::Ref<CameraTarget>>& allCameraTargets();

    // ---- Cut and moves ----

    /// The instant cut: position only; rotation and orthographic size stay.
    void LookAt();
    /// `time` is the duration in seconds. Each returns a routine for the caller to start; the first
    /// advance happens in its first step.
    engine::Routine MoveTo(float time, engine::AnimationCurve curve);
    /// As MoveTo, and the rig also moves in depth.
    engine::Routine MoveToWithZAxis(float time, engine::AnimationCurve curve);
    engine::Routine MoveToWithZoom(float time, engine::AnimationCurve curve, ZoomLevels zoomLevel);
    /// Zooms without turning the rig.
    engine::Routine MoveToWithZoomNoRotation(float time, engine::AnimationCurve curve, ZoomLevels zoomLevel);

    /// Ends this target's running move at its next step, where it stands.
    void StopMoving();
    /// Ends the running move of every registered target, this one included.
    void CancelOtherCameraMovements();
    /// Blends the current camera's background from the colour it had when the cut or move began;
    /// t is clamped to [0, 1]. Nothing unless setBackgroundColorOnCamera.
    void LerpColor(float t);

    /// The shared start of the moves: takes the rig's pose, the camera's size and colour, and the
    /// destination size of the zoom level on the current screen shape (NaN when it has none).
    void SetMoveStartValues(float time, engine::AnimationCurve curve, ZoomLevels zoomLevel,
                            bool animateRotation);
    /// One frame of the running move; the step that reaches its length applies the curve's end value
    /// and ends the move.
    void AdvanceMove(bool moveOnZAxis);

    /// From a move's start until its last step or a cancel.
    bool animationInProgress() const { return _animationInProgress; }
    float animationProgress() const { return _animationProgress; }
    float animationDestOrthographicSize() const { return _animationDestOrthographicSize; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Editor drawing, on the camera's screen plane through this target: the frame of every screen
    /// shape of the camera service that CameraSettings shows, in the shape's colour, and the safe
    /// (white) and unsafe (red) areas behind their switches. Nothing without a camera service; a shape
    /// without a usable size draws nothing, nor do the areas when no shape has one.
    void OnDrawGizmos() const;

    static void RegisterType(engine::TypeBuilder<CameraTarget>& builder);

  private:
    /// What distinguishes the four moves.
    struct MoveShape {
        const char* operation;
        bool animateRotation;
        bool moveOnZAxis;
    };

    static engine::Routine RunMove(engine::Ref<CameraTarget> self, MoveShape shape, float time,
                                   engine::AnimationCurve curve, ZoomLevels zoomLevel);
    /// The scene's rig, or null after an error line naming the operation.
    CameraController* RigFor(const char* operation);
    /// Places the rig, camera size and colour for the move's current progress.
    void ApplyMoveProgress(CameraController& rig, bool moveOnZAxis);
    /// Lands the move on its end state at once, as its last live step would.
    void CompleteMoveAtOnce(CameraController& rig, bool moveOnZAxis);

    engine::AnimationCurve _animationCurve;
    float _animationLength = 0.0f;
    float _animationProgress = 0.0f;
    bool _animationInProgress = false;
    engine::Vector3 _animationStartPosition{0.0f, 0.0f, 0.0f};
    engine::Quaternion _animationStartOrientation = engine::Quaternion::identity;
    float _animationStartOrthographicSize = 0.0f;
    float _animationDestOrthographicSize = 0.0f;
    engine::Ref<engine::Camera> _camera;
    bool _animateRotation = false;
    engine::Color _originalCameraColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// Counts this target's move starts, so a move superseded by a newer one of the same target
    /// (which sets the shared in-progress flag again) still knows it was cancelled.
    std::uint32_t _moveSerial = 0;
};
