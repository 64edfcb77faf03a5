/*
 * Three small components that touch a line renderer or a transform once a frame. The fading one
 * keeps a direction flag and a timer between frames: Update turns them into an alpha, passes it to
 * fadeLineRenderer and afterwards compares the flag with NearNotch, so a change of direction shows
 * from the next frame. The point follower looks up its line renderer in Start, and its Update does
 * nothing without one. The scale helper works from the parent's current scale, so it keeps up with
 * a parent that changes.
 */
#include "game/logic/tree/line_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/gradient.h"
#include "engine/render/line_renderer.h"
#include "game/mechanisms/mover/mover.h"

namespace GameLogic {

namespace {
constexpr int kNearNotchDegrees = 5;
}  // namespace

bool FadeLineRenderer::NearNotch(float currentAngle, int notchAngle) {
    if (notchAngle <= 0) return false;
    // The cast drops the fraction before the remainder is taken: with notches every 90 degrees,
    // 84.5 gives 84, one short of the upper band at 85, while 85.2 gives 85 and counts. abs folds
    // negative angles: -95.9 becomes -95, then -5, then 5.
    const int r = std::abs(static_cast<int>(currentAngle) % notchAngle);
    return r <= kNearNotchDegrees || r >= notchAngle - kNearNotchDegrees;
}

void FadeLineRenderer::Update() {
    if (!mover) return;
    const bool near = NearNotch(mover->motionInfo.CurrentAngle, angle);
    _timeIntoFade += engine::Time::deltaTime();
    const float alpha = _isFading ? std::clamp(_timeIntoFade / fadeTime, 0.0f, 1.0f)
                                  : 1.0f - std::clamp(_timeIntoFade / (fadeTime * 0.25f), 0.0f, 1.0f);
    fadeLineRenderer(alpha);
    if (_isFading != near) {
        _isFading = near;
        // The timer restarts with the direction, so the new fade is measured from this frame.
        _timeIntoFade = 0.0f;
    }
}

void FadeLineRenderer::fadeLineRenderer(float alpha) {
    engine::LineRenderer* line = GetComponent<engine::LineRenderer>();
    if (line == nullptr) return;
    // The colour keys stay; the two alpha keys are rewritten in place.
    const engine::GradientAlphaKey keys[] = {{alpha, 0.0f}, {alpha, 1.0f}};
    line->colorGradient.SetAlphaKeys(keys);
}

void FadeLineRenderer::RegisterType(engine::TypeBuilder<FadeLineRenderer>& builder) {
    builder.Field("mover", &FadeLineRenderer::mover)
        .Field("angle", &FadeLineRenderer::angle)
        .Field("fadeTime", &FadeLineRenderer::fadeTime)
        .Field("_timeIntoFade", &FadeLineRenderer::_timeIntoFade)
        .Field("_isFading", &FadeLineRenderer::_isFading)
        .Method("fadeLineRenderer", &FadeLineRenderer::fadeLineRenderer, {"alpha"});
}

void LineRendererTransform::Start() {
    _lineRenderer = GetComponent<engine::LineRenderer>();
}

void LineRendererTransform::Update() {
    engine::LineRenderer* lineRenderer = _lineRenderer.Get();
    if (lineRenderer == nullptr || !trans || line < 0 || line >= lineRenderer->positionCount()) return;
    lineRenderer->SetPosition(line, trans->position());
}

void LineRendererTransform::RegisterType(engine::TypeBuilder<LineRendererTransform>& builder) {
    builder.Field("trans", &LineRendererTransform::trans).Field("line", &LineRendererTransform::line);
}

void forcescale::Update() {
    const engine::Transform* parent = transform()->parent();
    if (parent == nullptr) return;
    const engine::Vector3 s = parent->localScale();
    transform()->SetLocalScale({1.0f / s.x, 1.0f / s.y, 1.0f / s.z});
}

}  // namespace GameLogic
