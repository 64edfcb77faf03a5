#pragma once
// CameraPanController: photo mode's camera handling. One finger drags the game camera's own object,
// two pinch the orthographic size (the mouse wheel too, in landscape), a release glides on, and the
// view may overshoot the bounds a little like a rubber band. Leaving camera mode eases back to the
// default zoom at a bounded position; camera mode ends on the third still frame after that.
//
// The per-frame step runs in every state and allocates nothing: touches and history are fixed or
// reserved storage.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game/foundation/input/game_touch.h"
#include "game/foundation/input/i_touch_driver.h"
#include "game/world/camera/camera_pan_bounds.h"
#include "game/world/camera/camera_pan_follower.h"
#include "game/world/camera/drag_history.h"
#include "game/world/camera/easer.h"
#include "tavik-common/core/General/service.h"

class CameraPanController : public Service<CameraPanController>, public ITouchDriver {
  public:
    /// Zoom factors of the default view; only defaultZoom is read.
    struct ZoomInfo {
        float nearZoom = 2.0f;
        float defaultZoom = 1.0f;
        float farZoom = 1.0f;
    };

    static constexpr int kMaxTouches = 2;
    /// Screens wider than 7:3 are treated as 7:3.
    static constexpr float kMaxVisibleAspect = 2.3333333f;
    static constexpr float kMinViewSizeFactor = 0.5f;
    /// Free zoom reaches three times the default zoom.
    static constexpr float kFreeZoomMaxFactor = 3.0f;
    static constexpr float kSnapDuration = 0.2f;
    static constexpr float kZoomOutDuration = 0.3f;
    /// Overshoots up to this are removed at once.
    static constexpr float kRubberBandDeadZone = 0.02f;
    /// Two fingers hold the view much closer to the bounds.
    static constexpr float kTwoFingerKeepFactor = 0.2f;
    static constexpr float kMinCorrection = 0.001f;
    static constexpr float kStillDistance = 1e-4f;
    /// Still frames counted before camera mode ends on a leave.
    static constexpr int kStillFramesToLeave = 2;
    static constexpr float kWheelGestureEndDelay = 0.2f;
    static constexpr float kWheelGestureEndWindow = 0.1f;
    /// Finger separations below this (pixels) cannot scale a pinch.
    static constexpr float kMinPinchSeparation = 1e-3f;
    /// Editor outline of the furthest the view may reach with its rubber band.
    static constexpr engine::Color kViewGizmoColour{0.0f, 0.0f, 1.0f, 1.0f};

    float mouseScrollWheelZoomSensitivity = 10.0f;
    /// How far, in multiples of the orthographic size, the view may overshoot the bounds.
    float rubberBandAllowance = 0.3f;
    engine::Ref<CameraPanBounds> bounds;
    Easer zoomSnapEaser;

    CameraPanController();

    void Start() override;
    void Update() override;
    /// Editor drawing: the view size grown by the rubber-band allowance, outlined around this object
    /// in its own frame. Nothing before the start step finds the camera.
    void OnDrawGizmos() const;

    // ---- Camera mode ----
    void EnableCameraMode();
    void DisableCameraMode();
    void RestoreAndDisableCameraMode();
    void QuickRestoreAndDisableCameraMode();
    void ZoomOut() { StartZoomOut(kZoomOutDuration); }
    bool IsInCameraMode() const { return _isEnabled; }
    bool IsPanning() const { return zoomSnapEaser.isRunning(); }
    void DisableInput();
    void EnableInput() { _isInputEnabled = true; }
    void SetHasMouseWheelFocus(bool focus) { _hasMouseWheelFocus = focus; }
    void UpdateIsMouseWheelAllowed();
    void OnScreenSizeChanged();
    bool allowFreeZoom() const { return _allowFreeZoom; }
    void SetAllowFreeZoom(bool allow) { _allowFreeZoom = allow; }

    // ---- Zoom and view ----
    float GetCurrentZoomLevel() const;
    float zoom() const { return GetCurrentZoomLevel(); }
    float visibleAspectRatio() const;
    engine::Vector2 viewSize() const;
    float refViewSize() const { return _refViewSize; }
    void StartZoomSnap();
    void StartZoomOut(float duration);
    void StartZoomSnapToCentre();
    /// Correction (depth 0) in the bounds' frame that brings a view centred at q inside bounds of the
    /// given size.
    engine::Vector3 GetMoveBackLS(engine::Vector2 boundsSize, engine::Vector3 q) const;
    engine::Vector3 GetBoundedPosWithViewSize(engine::Vector3 worldCentre, float size) const;

    // ---- Pure helpers ----
    static float VisibleAspectRatio(float cameraAspect);
    static engine::Vector3 MoveBack(engine::Vector2 boundsSize, engine::Vector3 q, engine::Vector2 halfView);
    /// Share of an overshoot d left after one drag frame.
    static float RubberBandKeep(float overshoot, float allowance, float viewSize, bool twoFingers);
    /// The pinch's size, or the begin size when either separation is too small to scale by.
    static float PinchViewSize(float beginSize, float beginSeparation, float separation);

    // ---- Touch driver ----
    void TouchBegan(GameTouch& touch) override;
    void TouchStationary(GameTouch& touch) override { RefreshTouch(touch); }
    void TouchMoved(GameTouch& touch) override { RefreshTouch(touch); }
    void TouchEnded(GameTouch& touch) override;
    void OnTap(GameTouch&) override {}
    bool Enabled() override { return _isInputEnabled; }
    bool CanHandleTap(GameTouch&) override { return _isInputEnabled; }
    bool CanHandleDrag(GameTouch&) override { return _isInputEnabled; }
    bool CanHandleMultiTouch() const { return _isInputEnabled; }
    std::string GetDriverName() override { return "CameraPanController"; }
    int touchCount() const { return _touchCount; }

    const DragHistory& dragHistory() const { return _dragHistory; }

  private:
    void StartDrag();
    void RefreshTouch(const GameTouch& touch);
    void UpdateZoom(engine::Camera& camera);
    void UpdatePan(engine::Camera& camera);
    void Drag(engine::Camera& camera);
    void Settle(engine::Camera& camera);
    bool InsideScreen(engine::Vector2 point) const;
    engine::Vector2 MeanTouchPosition() const;
    engine::Vector3 ScreenToWorld(engine::Camera& camera, engine::Vector2 point) const;
    /// World position into the parent's local frame.
    engine::Vector3 ParentLocal(engine::Vector3 world) const;
    void StartSnapEase(float duration);

    engine::Ref<engine::Camera> _cameraMain;
    engine::Vector2 _dragBeginTouchPos{0.0f, 0.0f};
    engine::Vector3 _dragBeginWorldPos{0.0f, 0.0f, 0.0f};
    float _dragBeginTouchSeparation = 0.0f;
    float _dragBeginViewSize = 0.0f;
    float _minViewSize = 0.0f;
    float _refViewSize = 0.0f;
    float _maxViewSize = 0.0f;
    std::array<GameTouch, kMaxTouches> _touches{GameTouch(0), GameTouch(1)};
    int _touchCount = 0;
    engine::Vector3 _zoomStartPos{0.0f, 0.0f, 0.0f};
    engine::Vector3 _zoomEndPos{0.0f, 0.0f, 0.0f};
    bool _doRubberBanding = true;
    bool _allowFreeZoom = false;
    bool _allowMouseWheelZooming = false;
    bool _isMouseWheelZooming = false;
    bool _hasMouseWheelFocus = true;
    float _lastMouseScrollTime = 0.0f;
    float _lastZoomViewSize = 0.0f;
    float _minCameraModeViewSize = 0.0f;
    ZoomInfo _zoomInfo;
    DragHistory _dragHistory;
    engine::Rect _screenRect;
    bool _isEnabled = false;
    bool _isInputEnabled = false;
    bool _leaveCameraMode = false;
    std::int32_t _extraFrameCount = 0;
    std::vector<engine::Ref<CameraPanFollower>> _cameraPanFollowers;
};
