/*
 * Fades a canvas group by mapping a progress of 0 to 1 through the curve onto the span between the
 * starting alpha and destinationAlpha. Both the start and the replay go through CheckGroup, Init
 * and SetAlpha in that order. A timed start writes the curve's first value and leaves the rest to
 * Tick, while a start without duration and the replay set the progress to 1 and finish at once.
 */
#include "game/logic/nodes/canvas_group_alpha_tween.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/canvas_group.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

bool CanvasGroupAlphaTween::CheckGroup() {
    if (canvasGroup) return true;
    D::Error("Sequencer", info(), ": no canvas group to fade; set canvasGroup on the node", this);
    status = Status::Error;
    return false;
}

// Must run before a caller sets _progress, which it zeroes. The start alpha is read anew, so a
// repeated run fades from wherever the group stands.
void CanvasGroupAlphaTween::Init() {
    _progress = 0.0f;
    const engine::CanvasGroup* group = canvasGroup.Get();
    _startAlpha = group != nullptr ? group->alpha() : 0.0f;
    if (animationCurve.length() == 0) animationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
}

void CanvasGroupAlphaTween::SetAlpha() {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr) return;
    // Starting at alpha 1 and fading to 0, t = 0.25 gives 0.75.
    const float t = engine::Mathf::Clamp01(animationCurve.Evaluate(_progress));
    group->SetAlpha(_startAlpha + (destinationAlpha - _startAlpha) * t);
}

void CanvasGroupAlphaTween::OnExecute() {
    if (!CheckGroup()) return;
    Init();
    _frame.Reset();
    if (duration <= 0.0f) {
        _progress = 1.0f;
        SetAlpha();
        Finish();
        return;
    }
    SetAlpha();
}

void CanvasGroupAlphaTween::Tick() {
    if (status != Status::Running || !_frame.Take()) return;
    if (!canvasGroup) {
        D::Error("Sequencer", info(), ": the canvas group was destroyed while fading", this);
        status = Status::Error;
        return;
    }
    // With duration 0.5 and a frame of 0.1 s the progress grows by 0.2. The clamp makes the last
    // step land on exactly 1, where the curve is sampled for the final alpha.
    _progress = engine::Mathf::Clamp01(_progress + engine::Time::unscaledDeltaTime() / duration);
    SetAlpha();
    if (_progress >= 1.0f) Finish();
}

void CanvasGroupAlphaTween::FastForwardExecute() {
    if (!CheckGroup()) return;
    Init();
    _progress = 1.0f;
    SetAlpha();
    Finish();
}

std::string CanvasGroupAlphaTween::info() const {
    std::string text = "CanvasAlphaTween";
    if (const engine::CanvasGroup* group = canvasGroup.Get()) text += "\n" + group->gameObject()->name;
    return text;
}

void CanvasGroupAlphaTween::RegisterType(engine::TypeBuilder<CanvasGroupAlphaTween>& builder) {
    builder.Field("canvasGroup", &CanvasGroupAlphaTween::canvasGroup)
        .Field("animationCurve", &CanvasGroupAlphaTween::animationCurve)
        .Field("destinationAlpha", &CanvasGroupAlphaTween::destinationAlpha)
        .Field("duration", &CanvasGroupAlphaTween::duration);
}

}  // namespace GameLogic
