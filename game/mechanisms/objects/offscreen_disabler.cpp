/*
 * Compares two flat rectangles in the camera rig's orientation frame, the target's box and the
 * screen, and switches the target by whether they overlap. Start measures the box and sets _usable
 * last, which is what lets Update work at all. Each Update then shifts the box by the target's
 * move and asks ScreenRect for the screen's current place. _rect and _rectOrigin belong together:
 * changing one without the other would make the next shift wrong.
 */
#include "game/mechanisms/objects/offscreen_disabler.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/render/gizmo_recorder.h"
#include "game/world/camera/camera_controller.h"
#include "tavik-common/core/Console/d.h"

using engine::Vector3;

namespace {
const engine::Color kHiddenGizmoColour{0.5f, 0.5f, 0.5f, 1.0f};
}  // namespace

void OffscreenDisabler::Start() {
    if (!target) target = transform();
    _cameraController = CameraController::Instance();
    const engine::Transform* space =
        _cameraController ? _cameraController->cameraOrientationSpace.Get() : nullptr;
    // Returning here leaves _usable false, so Update ends at its first line.
    if (space == nullptr) {
        D::Error("Camera", "OffscreenDisabler on", gameObject()->name,
                 _cameraController ? "finds no orientation space on the camera rig"
                                   : "finds no camera rig (CameraController) in the scene",
                 "; it switches nothing", this);
        return;
    }
    const engine::Transform* box = target.Get();
    const Vector3 half = size * 0.5f;
    float xMin = 0.0f, yMin = 0.0f, xMax = 0.0f, yMax = 0.0f;
    // The three low bits of the corner number choose the signs of x, y and z. Corner 5 (binary
    // 101) with size 10 and no offset is (5, -5, 5). All eight are tested because a turned box can
    // have its extremes at different corners.
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 local =
            offset + Vector3((corner & 1) != 0 ? half.x : -half.x, (corner & 2) != 0 ? half.y : -half.y,
                             (corner & 4) != 0 ? half.z : -half.z);
        const Vector3 p = space->InverseTransformPoint(box->TransformPoint(local));
        // Corner 0 sets the bounds outright; comparing with the initial zeros would stretch the
        // rectangle to the frame's origin.
        xMin = corner == 0 ? p.x : std::min(xMin, p.x);
        yMin = corner == 0 ? p.y : std::min(yMin, p.y);
        xMax = corner == 0 ? p.x : std::max(xMax, p.x);
        yMax = corner == 0 ? p.y : std::max(yMax, p.y);
    }
    _rect = engine::Rect::MinMaxRect(xMin, yMin, xMax, yMax);
    _rectOrigin = space->InverseTransformPoint(box->position());
    _screenDimension = Vector3(static_cast<float>(engine::Screen::width()),
                               static_cast<float>(engine::Screen::height()), 0.0f);
    _usable = true;
}

bool OffscreenDisabler::ScreenRect(engine::Rect& out) const {
    const engine::Camera* camera = engine::Camera::main();
    const engine::Transform* space =
        _cameraController ? _cameraController->cameraOrientationSpace.Get() : nullptr;
    if (camera == nullptr || space == nullptr) return false;
    // Converted anew on each call, so the rectangle follows a camera that moves within the
    // orientation frame.
    const Vector3 a = space->InverseTransformPoint(camera->ScreenToWorldPoint(Vector3::zero));
    const Vector3 b = space->InverseTransformPoint(camera->ScreenToWorldPoint(_screenDimension));
    out = engine::Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                   std::max(a.y, b.y));
    return true;
}

void OffscreenDisabler::Update() {
    if (!_usable) return;
    engine::Transform* box = target.Get();
    const engine::Transform* space =
        _cameraController ? _cameraController->cameraOrientationSpace.Get() : nullptr;
    if (box == nullptr || space == nullptr) return;
    engine::Rect screen;
    if (!ScreenRect(screen)) {
        if (!_cameraMissingReported)
            D::Error("Camera", "OffscreenDisabler on", gameObject()->name,
                     "finds no main camera; it switches nothing until there is one", this);
        _cameraMissingReported = true;
        return;
    }
    const Vector3 p = space->InverseTransformPoint(box->position());
    // Only the move since the last step is added: with _rect.x at 3 and the origin going from 10
    // to 12, x becomes 5. The origin is then renewed so that the same move is not counted twice.
    _rect.x += p.x - _rectOrigin.x;
    _rect.y += p.y - _rectOrigin.y;
    _rectOrigin = p;
    _isVisible = _rect.Overlaps(screen);
    box->gameObject()->SetActive(_isVisible);
}

void OffscreenDisabler::OnDrawGizmosSelected() const {
    // Start may not have filled in target yet when the editor draws, so the fallback is repeated
    // here.
    const engine::Transform* box = target ? target.Get() : transform();
    engine::GizmoRecorder::Scope keep;
    engine::GizmoRecorder::SetMatrix(box->localToWorldMatrix());
    engine::GizmoRecorder::SetColor(_isVisible ? engine::Color::yellow : kHiddenGizmoColour);
    engine::GizmoRecorder::DrawWireCube(offset, size);
}

void OffscreenDisabler::RegisterType(engine::TypeBuilder<OffscreenDisabler>& builder) {
    builder.Field("size", &OffscreenDisabler::size)
        .Field("offset", &OffscreenDisabler::offset)
        .Field("target", &OffscreenDisabler::target);
}
