/*
 * Turns touches, wheel notches and zoom eases into one camera step per frame. Touch callbacks
 * record fingers and drag anchors; Update then lets UpdateZoom fix the size, UpdatePan move the
 * object using that size, and the followers take over the difference. Zoom level is _refViewSize
 * divided by the current size, so a smaller size means a higher zoom. Start must have found the
 * camera before anything moves. A leave raises a flag and starts an ease; Update ends camera mode
 * once the view has come to rest.
 */
#include "game/world/camera/camera_pan_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/object_search.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/gizmo_recorder.h"
#include "tavik-common/core/Console/d.h"
#include "tavik-common/orientation-override/orientation_override_manager.h"

namespace {

constexpr const char* kScrollWheelAxis = "Mouse ScrollWheel";
/// Enough for the followers a photo-mode scene places, so the start step reserves once.
constexpr std::size_t kReservedFollowers = 8;

engine::Vector2 ToVector2(engine::Vector3 v) {
    return {v.x, v.y};
}

}  // namespace

CameraPanController::CameraPanController() {
    _cameraPanFollowers.reserve(kReservedFollowers);
}

// ---- Pure helpers ---------------------------------------------------------------------------------

float CameraPanController::VisibleAspectRatio(float cameraAspect) {
    return std::min(cameraAspect, kMaxVisibleAspect);
}

// Each axis adds what sticks out past the low edge and subtracts what sticks out past the high
// edge. With bounds 10 wide, a half view of 2 and q.x = 4, the right edge is at 6, one past 5, so
// x is -1.
engine::Vector3 CameraPanController::MoveBack(engine::Vector2 boundsSize, engine::Vector3 q,
                                              engine::Vector2 halfView) {
    const float x = std::max(0.0f, -boundsSize.x * 0.5f - (q.x - halfView.x)) -
                    std::max(0.0f, q.x + halfView.x - boundsSize.x * 0.5f);
    const float y = std::max(0.0f, -boundsSize.y * 0.5f - (q.y - halfView.y)) -
                    std::max(0.0f, q.y + halfView.y - boundsSize.y * 0.5f);
    return {x, y, 0.0f};
}

// With a = allowance * viewSize, the overshoot left is d * a / (d + a), which grows with the pull
// but stays below a. At allowance 0.3 and size 5, a is 1.5: an overshoot of 1.5 keeps 0.5 of
// itself, or 0.1 with two fingers.
float CameraPanController::RubberBandKeep(float overshoot, float allowance, float viewSize, bool twoFingers) {
    float keep = overshoot <= kRubberBandDeadZone ? 0.0f : 1.0f / (overshoot / (allowance * viewSize) + 1.0f);
    if (twoFingers) keep *= kTwoFingerKeepFactor;
    return keep;
}

float CameraPanController::PinchViewSize(float beginSize, float beginSeparation, float separation) {
    // Fingers on (nearly) one pixel would divide by zero and push a NaN or infinite size into the camera.
    if (!(separation >= kMinPinchSeparation) || !(beginSeparation >= kMinPinchSeparation)) return beginSize;
    // Spreading the fingers shrinks the size and so zooms in: size 6 with a separation going from
    // 100 to 200 gives 3.
    const float size = beginSize * (beginSeparation / separation);
    return std::isfinite(size) ? size : beginSize;
}

// ---- Set-up and camera mode ----------------------------------------------------------------------

void CameraPanController::Start() {
    _cameraMain = GetComponent<engine::Camera>();
    engine::Camera* camera = _cameraMain.Get();
    if (!camera) {
        D::Error("CameraPanController", "no camera on its object; photo-mode pan and zoom stay off", this);
        return;
    }
    if (!bounds) D::Warn("CameraPanController", "no bounds set; the view is not held to a rectangle", this);
    // The size found here is zoom level 1 and also the largest size allowed, so camera mode can
    // zoom in from it but not out beyond it.
    const float o = camera->orthographicSize;
    _refViewSize = o;
    _maxViewSize = o;
    _minViewSize = o * kMinViewSizeFactor;
    _minCameraModeViewSize = o / kFreeZoomMaxFactor;
    _zoomInfo = ZoomInfo{};
    _screenRect = engine::Rect(0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                               static_cast<float>(engine::Screen::height()));
    _lastZoomViewSize = o;
    UpdateIsMouseWheelAllowed();
    // Followers are gathered once, so one created after this step is not moved along.
    std::vector<CameraPanFollower*> followers;
    engine::FindObjectsOfType(followers);
    _cameraPanFollowers.clear();
    for (CameraPanFollower* follower : followers) _cameraPanFollowers.emplace_back(follower);
    DisableCameraMode();
}

void CameraPanController::EnableCameraMode() {
    // Cancels a leave still in progress; otherwise Update would switch camera mode off again after
    // a few still frames.
    _leaveCameraMode = false;
    _isEnabled = true;
    _isInputEnabled = true;
    _allowFreeZoom = true;
}

void CameraPanController::DisableCameraMode() {
    _leaveCameraMode = false;
    _isEnabled = false;
    DisableInput();
    // The flag is tested before it is cleared: only a mode that had free zoom eases back to the
    // centre. Once it is off, UpdateZoom takes its size from that ease instead of from the last
    // gesture.
    if (_allowFreeZoom) StartZoomSnapToCentre();
    _allowFreeZoom = false;
}

void CameraPanController::RestoreAndDisableCameraMode() {
    _leaveCameraMode = true;
    // Held touches are dropped without TouchEnded, so no new drag is anchored and UpdatePan stops
    // following the fingers.
    _touchCount = 0;
    StartZoomOut(kZoomOutDuration);
    _extraFrameCount = 0;
}

void CameraPanController::QuickRestoreAndDisableCameraMode() {
    _leaveCameraMode = true;
    _touchCount = 0;
    StartZoomOut(0.0f);
    _extraFrameCount = 0;
}

void CameraPanController::DisableInput() {
    _isInputEnabled = false;
    while (_touchCount > 0) {
        // TouchEnded shifts the array, so it gets a copy. The first held touch matches its own id,
        // so each pass removes one and the loop ends.
        GameTouch first = _touches[0];
        TouchEnded(first);
    }
}

void CameraPanController::UpdateIsMouseWheelAllowed() {
    _allowMouseWheelZooming = TavikCommon::OrientationOverrideManager::IsLandscape(true);
}

void CameraPanController::OnScreenSizeChanged() {
    if (engine::Camera* camera = _cameraMain.Get()) {
        // The current size becomes zoom level 1 from here on.
        _refViewSize = camera->orthographicSize;
        _lastZoomViewSize = camera->orthographicSize;
    }
    _screenRect = engine::Rect(0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                               static_cast<float>(engine::Screen::height()));
    if (CameraPanBounds* b = bounds.Get()) b->OnScreenSizeChanged();
    UpdateIsMouseWheelAllowed();
}

// ---- View quantities ------------------------------------------------------------------------------

float CameraPanController::GetCurrentZoomLevel() const {
    const engine::Camera* camera = _cameraMain.Get();
    return camera && camera->orthographicSize > 0.0f ? _refViewSize / camera->orthographicSize : 1.0f;
}

float CameraPanController::visibleAspectRatio() const {
    const engine::Camera* camera = _cameraMain.Get();
    return VisibleAspectRatio(camera ? camera->aspect() : 1.0f);
}

engine::Vector2 CameraPanController::viewSize() const {
    const engine::Camera* camera = _cameraMain.Get();
    const float o = camera ? camera->orthographicSize : 0.0f;
    return {visibleAspectRatio() * 2.0f * o, 2.0f * o};
}

engine::Vector3 CameraPanController::GetMoveBackLS(engine::Vector2 boundsSize, engine::Vector3 q) const {
    const engine::Camera* camera = _cameraMain.Get();
    const float o = camera ? camera->orthographicSize : 0.0f;
    return MoveBack(boundsSize, q, {o * visibleAspectRatio(), o});
}

engine::Vector3 CameraPanController::GetBoundedPosWithViewSize(engine::Vector3 worldCentre,
                                                               float size) const {
    // Only the bounds' frame is used, not their stored size: the view is corrected against a
    // rectangle `size` high and `size` times the visible aspect wide. Without bounds the position
    // comes back unchanged.
    const CameraPanBounds* b = bounds.Get();
    if (!b) return worldCentre;
    const engine::Transform& frame = *b->transform();
    const engine::Vector3 q = frame.InverseTransformPoint(worldCentre);
    return frame.TransformPoint(q + GetMoveBackLS({visibleAspectRatio() * size, size}, q));
}

engine::Vector3 CameraPanController::ParentLocal(engine::Vector3 world) const {
    const engine::Transform* parent = transform()->parent();
    return parent ? parent->InverseTransformPoint(world) : world;
}

// ---- Zoom snaps -----------------------------------------------------------------------------------

void CameraPanController::StartSnapEase(float duration) {
    // The ease runs over zoom level, not size; UpdateZoom converts it back by dividing
    // _refViewSize by it. Positions are eased in the parent's frame.
    zoomSnapEaser.StartFromTo(GetCurrentZoomLevel(), _zoomInfo.defaultZoom, duration);
    _zoomStartPos = transform()->localPosition();
}

void CameraPanController::StartZoomSnap() {
    if (GetCurrentZoomLevel() == _zoomInfo.defaultZoom) return;
    StartSnapEase(kSnapDuration);
    // Equal start and end positions hold the view in place while the zoom eases.
    _zoomEndPos = _zoomStartPos;
}

void CameraPanController::StartZoomOut(float duration) {
    if (GetCurrentZoomLevel() == _zoomInfo.defaultZoom) return;
    StartSnapEase(duration);
    _zoomEndPos =
        ParentLocal(GetBoundedPosWithViewSize(transform()->position(), _refViewSize / _zoomInfo.defaultZoom));
}

void CameraPanController::StartZoomSnapToCentre() {
    // There is no early return at the default zoom here, because the position may still have to
    // travel to the centre.
    StartSnapEase(kSnapDuration);
    const CameraPanBounds* b = bounds.Get();
    const engine::Vector3 centre = b ? b->transform()->position() : transform()->position();
    _zoomEndPos = ParentLocal(GetBoundedPosWithViewSize(centre, _refViewSize / _zoomInfo.defaultZoom));
    // Keeps the camera's own depth; the bounds' centre would otherwise bring its depth along.
    _zoomEndPos.z = _zoomStartPos.z;
}

// ---- Per-frame step -------------------------------------------------------------------------------

void CameraPanController::Update() {
    engine::Camera* camera = _cameraMain.Get();
    if (!camera) return;
    // Read before UpdateZoom, which may end the ease, so the ease's last frame still counts as
    // easing in Settle.
    _doRubberBanding = !zoomSnapEaser.isRunning();
    const float o0 = camera->orthographicSize;
    const engine::Vector3 p0 = transform()->position();

    // Zoom goes first because Drag converts the finger to world space with the new size, which
    // keeps the grabbed point under it during a pinch.
    UpdateZoom(*camera);
    UpdatePan(*camera);

    const float o = camera->orthographicSize;
    const engine::Vector3 p = transform()->position();
    for (const engine::Ref<CameraPanFollower>& ref : _cameraPanFollowers) {
        CameraPanFollower* follower = ref.Get();
        engine::Camera* followerCamera = follower ? follower->cam.Get() : nullptr;
        if (!followerCamera || !(o > 0.0f)) continue;
        // The follower's size is changed first and its movement then scaled by the new size ratio:
        // a follower at 50 beside a game camera at 5 moves ten times as far.
        followerCamera->orthographicSize += follower->zoomRatio * (o - o0);
        engine::Transform& t = *follower->transform();
        t.SetPosition(t.position() + (p - p0) * (followerCamera->orthographicSize / o));
    }

    if (_leaveCameraMode && !zoomSnapEaser.isRunning() && (p - p0).magnitude() <= kStillDistance) {
        // The first two still frames find 0 and 1 and only count; the third finds 2 and ends
        // camera mode. A moving frame in between does not reset the count.
        if (_extraFrameCount >= kStillFramesToLeave) DisableCameraMode();
        ++_extraFrameCount;
    }
}

void CameraPanController::UpdateZoom(engine::Camera& camera) {
    const float o = camera.orthographicSize;
    const float now = engine::Time::time();
    float s = o;

    if (_allowMouseWheelZooming) {
        if (_isInputEnabled && _allowFreeZoom && _hasMouseWheelFocus) {
            const engine::Vector2 pointer = ToVector2(engine::Input::mousePosition());
            if (InsideScreen(pointer)) {
                const float axis = engine::Input::GetAxis(kScrollWheelAxis);
                if (axis != 0.0f) {
                    // Scrolling forward zooms in: an axis value of 0.1 at sensitivity 10 takes 1
                    // off the size.
                    s = o - axis * mouseScrollWheelZoomSensitivity;
                    _lastMouseScrollTime = now;
                    _lastZoomViewSize = s;
                    if (!_isMouseWheelZooming) {
                        // Anchored on the gesture's first notch only, while the camera still has
                        // its old size. Drag then holds this point under the pointer, so the zoom
                        // closes in on it.
                        _dragBeginWorldPos = ScreenToWorld(camera, pointer);
                        _isMouseWheelZooming = true;
                    }
                }
            }
        } else {
            _isMouseWheelZooming = false;
        }
    }

    if (_touchCount == 2) {
        s = PinchViewSize(_dragBeginViewSize, _dragBeginTouchSeparation,
                          engine::Vector2::Distance(_touches[0].position, _touches[1].position));
        _lastZoomViewSize = s;
    }

    // On the frame of a notch sinceScroll is 0, so with free zoom the gesture can close on the
    // very next frame without one. Otherwise it closes between 0.2 and 0.3 seconds after the last
    // notch and the zoom snaps back.
    const float gap = _allowFreeZoom ? 0.0f : kWheelGestureEndDelay;
    const float sinceScroll = now - _lastMouseScrollTime;
    if (gap < sinceScroll && sinceScroll < gap + kWheelGestureEndWindow && !zoomSnapEaser.isRunning()) {
        _isMouseWheelZooming = false;
        if (!_allowFreeZoom) StartZoomSnap();
    }

    if (zoomSnapEaser.isRunning()) {
        const float value = zoomSnapEaser.value();
        if (value > 0.0f) s = _refViewSize / value;
        float t = zoomSnapEaser.timeParam();
        if (t >= 1.0f) {
            // The ease is ended before its last blend, yet the position for t = 1 is still written
            // below in this same frame.
            zoomSnapEaser.End();
            t = 1.0f;
        }
        const float e = engine::Mathf::Clamp01(zoomSnapEaser.Blend(t));
        transform()->SetLocalPosition(_zoomStartPos + (_zoomEndPos - _zoomStartPos) * e);
    }

    // Without free zoom, camera mode stops at half the start size: a start of 6 allows 3 to 6.
    // With free zoom the result is replaced below, where the floor is a third, here 2.
    if (_isEnabled) s = engine::Mathf::Clamp(s, _minViewSize, _maxViewSize);

    // Free zoom holds the gesture's own size; the snap above still moves the position on a leave.
    if (_allowFreeZoom)
        s = engine::Mathf::Clamp(_lastZoomViewSize, _minCameraModeViewSize, _maxViewSize);
    else
        _lastZoomViewSize = s;

    // Outside free zoom _lastZoomViewSize follows the size written here, so switching free zoom on
    // continues from it without a jump.
    camera.orthographicSize = s;
}

void CameraPanController::UpdatePan(engine::Camera& camera) {
    // A wheel gesture pans like a drag, with the pointer standing in for the finger.
    if (_touchCount > 0 || _isMouseWheelZooming)
        Drag(camera);
    else
        Settle(camera);
}

void CameraPanController::Drag(engine::Camera& camera) {
    const engine::Vector2 f =
        _touchCount > 0 ? MeanTouchPosition() : ToVector2(engine::Input::mousePosition());
    if (!InsideScreen(f)) return;
    engine::Transform& t = *transform();
    // Moves the camera against the finger: if the grabbed point is at x = 3 and the finger is now
    // over x = 5, the camera goes 2 to the left. As this starts from the anchor each frame,
    // earlier rubber-band corrections do not add up.
    engine::Vector3 position = t.position() + _dragBeginWorldPos - ScreenToWorld(camera, f);

    if (const CameraPanBounds* b = bounds.Get()) {
        const engine::Transform& frame = *b->transform();
        const float o = camera.orthographicSize;
        const engine::Vector2 view = viewSize();
        // A view at least as wide as the bounds is measured against a box of its own size, so the
        // correction points straight at the bounds' centre: from x = 1 it is -1.
        const engine::Vector2 box = b->size.x > view.x ? b->size : view;
        const engine::Vector3 m = GetMoveBackLS(box, frame.InverseTransformPoint(position));
        const float keep = RubberBandKeep(m.magnitude(), rubberBandAllowance, o, _touchCount == 2);
        // The correction is a direction in the bounds' frame, so it is turned into world space
        // without the frame's translation.
        const engine::Vector3 correction = frame.localToWorldMatrix().MultiplyVector(m * (1.0f - keep));
        if (correction.magnitude() >= kMinCorrection) position += correction;

        engine::Vector3 q = frame.InverseTransformPoint(position);
        // A hard stop on x after the soft one, taken from a 7:3 view at the bounds' height. Bounds
        // 10 high and a view 12 wide give 23.33 / 2 - 6, about 5.67 either way.
        const float half = b->size.y * kMaxVisibleAspect * 0.5f - view.x * 0.5f;
        q.x = engine::Mathf::Clamp(q.x, -half, half);
        position = frame.TransformPoint(q);
    }
    t.SetPosition(position);
    // Records the corrected local position, the same space in which Settle applies the momentum.
    _dragHistory.AddDatum(engine::Time::time(), t.localPosition());
}

void CameraPanController::Settle(engine::Camera& camera) {
    const float dt = engine::Time::deltaTime();
    _dragHistory.DecayMomentum(dt);
    engine::Transform& t = *transform();
    t.SetLocalPosition(t.localPosition() + _dragHistory.momentum() * dt);
    // A released view outside the bounds stays there: the leave's snap is what brings it back.
    const CameraPanBounds* b = bounds.Get();
    const float allowed = rubberBandAllowance * camera.orthographicSize;
    if (!_doRubberBanding || !b || !(allowed > 0.0f)) return;
    const engine::Vector3 m = GetMoveBackLS(b->size, b->transform()->InverseTransformPoint(t.position()));
    // The glide stops once the overshoot passes the allowance, 1.5 at size 5 and allowance 0.3.
    if (m.magnitude() / allowed > 1.0f) _dragHistory.ClearMomentum();
}

// ---- Touches --------------------------------------------------------------------------------------

void CameraPanController::TouchBegan(GameTouch& touch) {
    // A third finger is not stored, so its later end finds no match and changes nothing.
    if (_touchCount >= kMaxTouches) return;
    _touches[_touchCount++] = touch;
    StartDrag();
}

void CameraPanController::TouchEnded(GameTouch& touch) {
    // The id is copied before the shift below, which may overwrite the record it came from.
    const int id = touch.fingerId;
    auto* end = _touches.begin() + _touchCount;
    auto* it =
        std::find_if(_touches.begin(), end, [id](const GameTouch& held) { return held.fingerId == id; });
    if (it == end) return;
    // Closes the gap so that the held touches keep filling the array from slot 0, as the loops
    // over _touchCount need.
    std::move(it + 1, end, it);
    --_touchCount;
    // Losing a finger moves the mean: from 200 to 300 when the one at 100 lifts and the one at 300
    // stays. A new anchor keeps the view from jumping by that much.
    if (_touchCount > 0) StartDrag();
}

void CameraPanController::RefreshTouch(const GameTouch& touch) {
    // The router refills its records every frame; the held copy takes the new position from each hand-over.
    for (int i = 0; i < _touchCount; ++i)
        if (_touches[i].fingerId == touch.fingerId) _touches[i].position = touch.position;
}

// Resets all drag baselines together, so the next step starts with no movement and a pinch ratio
// of 1.
void CameraPanController::StartDrag() {
    engine::Camera* camera = _cameraMain.Get();
    if (!camera) return;
    _dragBeginTouchPos = MeanTouchPosition();
    _dragBeginTouchSeparation =
        _touchCount == 2 ? engine::Vector2::Distance(_touches[0].position, _touches[1].position) : 0.0f;
    _dragBeginViewSize = camera->orthographicSize;
    _dragBeginWorldPos = ScreenToWorld(*camera, _dragBeginTouchPos);
}

engine::Vector2 CameraPanController::MeanTouchPosition() const {
    if (_touchCount == 0) return {0.0f, 0.0f};
    engine::Vector2 sum{0.0f, 0.0f};
    for (int i = 0; i < _touchCount; ++i) sum = sum + _touches[i].position;
    return sum * (1.0f / static_cast<float>(_touchCount));
}

bool CameraPanController::InsideScreen(engine::Vector2 point) const {
    // The right and top edges are outside: on a screen 1920 wide, x = 1920 fails.
    return point.x >= _screenRect.x && point.x < _screenRect.x + _screenRect.width &&
           point.y >= _screenRect.y && point.y < _screenRect.y + _screenRect.height;
}

engine::Vector3 CameraPanController::ScreenToWorld(engine::Camera& camera, engine::Vector2 point) const {
    return camera.ScreenToWorldPoint(engine::Vector3(point.x, point.y, 0.0f));
}

void CameraPanController::OnDrawGizmos() const {
    if (!_cameraMain) return;
    // Grows both sides by the allowance: a 20 by 10 view at 0.3 is outlined as 26 by 13.
    const engine::Vector2 reach = viewSize() * (1.0f + rubberBandAllowance);
    const engine::Matrix4x4 previousMatrix = engine::GizmoRecorder::matrix();
    engine::GizmoRecorder::SetMatrix(transform()->localToWorldMatrix());
    engine::GizmoRecorder::SetColor(kViewGizmoColour);
    engine::GizmoRecorder::DrawWireCube(engine::Vector3::zero, engine::Vector3(reach.x, reach.y, 0.0f));
    engine::GizmoRecorder::SetMatrix(previousMatrix);
}
