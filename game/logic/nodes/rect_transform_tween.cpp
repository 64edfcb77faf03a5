/*
 * Interpolates a UI rectangle's size delta between two sizes fixed at the node's start. Init finds
 * the rectangle, records both sizes and zeroes the progress, so it must come before SetSize, which
 * draws whatever _progress currently says. OnExecute draws the first state, and Tick then adds to
 * the progress and redraws.
 */
#include "game/logic/nodes/rect_transform_tween.h"

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/rect_transform.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

// With a current size of (100, 50) and toSize (300, 200), Width aims at (300, 50), Height at (100,
// 200) and Size at (300, 200). Without a rectangle the start size is zero, and OnExecute checks
// the ref afterwards.
void RectTransformTween::Init() {
    _progress = 0.0f;
    _targetRectTransform = engine::RectTransform::Of(tweenParameters.target.Get());
    const engine::RectTransform* rect = _targetRectTransform.Get();
    _fromSize = rect != nullptr ? rect->sizeDelta() : engine::Vector2{};
    switch (type) {
        case Type::Width:
            _toSize = {toSize.x, _fromSize.y};
            break;
        case Type::Height:
            _toSize = {_fromSize.x, toSize.y};
            break;
        case Type::Size:
        default:
            _toSize = toSize;
            break;
    }
}

void RectTransformTween::SetSize() {
    engine::RectTransform* rect = _targetRectTransform.Get();
    if (rect == nullptr) return;
    // The clamp acts on the curve's result, not on the progress: a curve value of 1.2 is cut to 1,
    // so the size never overshoots _toSize.
    const float t = engine::Mathf::Clamp01(tweenParameters.curve.Evaluate(_progress));
    rect->SetSizeDelta(_fromSize + (_toSize - _fromSize) * t);
}

void RectTransformTween::OnExecute() {
    if (!CheckTarget()) return;
    Init();
    if (!_targetRectTransform) {
        D::Error("Sequencer", info(), ": the tween target has no RectTransform to resize", this);
        status = Status::Error;
        return;
    }
    _frame.Reset();
    SetSize();
}

void RectTransformTween::Tick() {
    if (status != Status::Running || !_frame.Take()) return;
    if (!_targetRectTransform) {
        D::Error("Sequencer", info(), ": the tween target's RectTransform was destroyed", this);
        status = Status::Error;
        return;
    }
    if (_progress < 1.0f) {
        // A duration of 0 or less jumps to the end rather than dividing by it (a negative one would
        // never end).
        const float duration = tweenParameters.duration;
        // A duration of 2 with frames of 0.5 seconds adds 0.25 each time: four advances reach 1,
        // and the fifth finishes.
        _progress += duration > 0.0f ? engine::Time::deltaTime() / duration : 1.0f;
        SetSize();
    } else {
        _progress = 1.0f;
        SetSize();
        Finish();
    }
}

void RectTransformTween::FastForwardExecute() {
    OnExecute();
    // If the start has set Error, the node leaves here so that Finish is not called on a failed
    // node.
    if (status != Status::Running) return;
    Init();
    _progress = 1.0f;
    SetSize();
    Finish();
}

void RectTransformTween::RegisterType(engine::TypeBuilder<RectTransformTween>& builder) {
    builder.Field("type", &RectTransformTween::type).Field("toSize", &RectTransformTween::toSize);
}

}  // namespace GameLogic
