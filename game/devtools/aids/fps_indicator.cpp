/*
 * Measures frame rate only while the meter is visible. Each visible Update counts a frame, moves
 * one needle from the latest frame's interval and, about once a second, moves the other from the
 * frame count.
 */
#include "game/devtools/aids/fps_indicator.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"

void FPSIndicator::Start() {
    _timeLastFrame = _timeLastAverage = engine::Time::realtimeSinceStartup();
    _isVisible = false;
    SetVisibilityOfAllRenderers(false);
}

void FPSIndicator::Update() {
    if (_isVisible) UpdateFrameCount();
}

void FPSIndicator::ToggleVisibility() {
    _isVisible = !_isVisible;
    // Nothing is measured while hidden, so without fresh times the whole hidden stretch would
    // count as one very long frame.
    if (_isVisible) _timeLastFrame = _timeLastAverage = engine::Time::realtimeSinceStartup();
    SetVisibilityOfAllRenderers(_isVisible);
}

void FPSIndicator::SetVisibilityOfAllRenderers(bool isVisible) {
    engine::Transform* self = transform();
    for (int i = 0; i < self->childCount(); ++i) {
        auto* renderer = self->GetChild(i)->gameObject()->GetComponent<engine::MeshRenderer>();
        if (renderer != nullptr) renderer->SetEnabled(isVisible);
    }
}

void FPSIndicator::PlaceNeedle(const engine::Ref<engine::Transform>& dial, float fps) {
    if (!dial) return;
    // Maps 0 to 90 fps onto x from -1 to 1: 45 fps gives 0.5 * 2 - 1 = 0, the middle.
    float fraction = std::clamp(fps / static_cast<float>(kFullScaleFps), 0.0f, 1.0f);
    engine::Vector3 position = dial->localPosition();
    position.x = fraction * 2.0f - 1.0f;
    dial->SetLocalPosition(position);
}

void FPSIndicator::UpdateFrameCount() {
    float now = engine::Time::realtimeSinceStartup();
    ++_numFramesSinceLastAverage;
    if (now - _timeLastAverage > 1.0f) {
        // One second per frame: after a stall the window catches up over the following frames.
        _timeLastAverage += 1.0f;
        int frames = std::clamp(_numFramesSinceLastAverage, 0, kFullScaleFps);
        PlaceNeedle(avgDial, static_cast<float>(frames));
        _numFramesSinceLastAverage = 0;
    }
    float interval = now - _timeLastFrame;
    // Two updates at the same clock reading would divide by zero, so they read as full scale. An
    // interval of 0.02 s gives 50 fps.
    float fps = interval > 0.0f ? 1.0f / interval : static_cast<float>(kFullScaleFps);
    PlaceNeedle(minDial, std::min(fps, static_cast<float>(kFullScaleFps)));
    _timeLastFrame = now;
}
