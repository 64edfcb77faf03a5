/*
 * Runs a linear fade as a small state machine: StartFade stores the end points and a fixed step,
 * Update adds that step each frame and writes the blended alpha, and `fading` drops to false at
 * the end. The waiting routines just watch that flag, so they depend on Update running and do no
 * fading themselves.
 */
#include "game/front-end/widgets/alpha_fader.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "game/flow/boot/game_start.h"
#include "tavik-common/core/Console/d.h"

namespace {

// The property id is looked up on first use and then kept, so no shader call happens during static
// initialisation.
int AlphaId() {
    static const int id = engine::Shader::PropertyToID(AlphaFader::ALPHA_KEYWORD);
    return id;
}

}  // namespace

void AlphaFader::Start() {
    if (!target) target = engine::Ref<engine::Renderer>(gameObject()->GetComponent<engine::Renderer>());
}

void AlphaFader::UpdateAlpha(float alpha) {
    engine::Renderer* renderer = target.Get();
    // Another component's start step can call this before Start has filled in target, so the
    // renderer is looked up here as well.
    if (renderer == nullptr) renderer = gameObject()->GetComponent<engine::Renderer>();
    if (renderer == nullptr) {
        D::Error("AlphaFader", "No renderer to fade; set target or put a renderer on the object.",
                 gameObject());
        return;
    }
    if (engine::Material* material = renderer->material()) material->SetFloat(AlphaId(), alpha);
}

void AlphaFader::StartFade(float from, float to, float time) {
    _from = from;
    _to = to;
    _time = time;
    if (time > 0.0f && !GameStart::FASTFORWARD) {
        _progress = 0.0f;
        const float delta = engine::Time::deltaTime();
        // With a frame of 1/60 s and a time of 0.5 s the step is 1/30, so the fade takes about 30
        // updates.
        _step = delta * (1.0f / time);
        _stepPending = delta <= 0.0f;
        fading = true;
    } else {
        // This path also ends a fade that is still running, since Update does nothing once
        // `fading` is false.
        UpdateAlpha(to);
        fading = false;
    }
}

void AlphaFader::Update() {
    if (!fading) return;
    if (_stepPending) {
        const float delta = engine::Time::deltaTime();
        if (delta <= 0.0f) return;  // time stands still: hold until it runs again
        // _time is above 0 here, because StartFade sets _stepPending only for such a time.
        _step = delta * (1.0f / _time);
        _stepPending = false;
    }
    _progress += _step;
    if (_progress >= 1.0f) {
        // Capping at 1 makes the last write land on _to even when the steps overshoot.
        _progress = 1.0f;
        fading = false;
    }
    UpdateAlpha(_from + (_to - _from) * engine::Mathf::Clamp01(_progress));
}

engine::Routine AlphaFader::FadeToOpaque(float time) {
    return FadeAndWait(0.0f, 1.0f, time);
}

engine::Routine AlphaFader::FadeToTransparent(float time) {
    return FadeAndWait(1.0f, 0.0f, time);
}

engine::Routine AlphaFader::FadeAndWait(float from, float to, float time) {
    // An immediate fade leaves `fading` false, so the routine ends without waiting a frame. If
    // another fade starts meanwhile, the wait lasts until that one ends too.
    StartFade(from, to, time);
    while (fading) co_yield nullptr;
}

void AlphaFader::RegisterType(engine::TypeBuilder<AlphaFader>& builder) {
    builder.Field("fading", &AlphaFader::fading)
        .Field("target", &AlphaFader::target)
        .Method("UpdateAlpha", &AlphaFader::UpdateAlpha, {"alpha"})
        .Method("Show", &AlphaFader::Show)
        .Method("Hide", &AlphaFader::Hide)
        .Method("StartFade", &AlphaFader::StartFade, {"from", "to", "time"})
        .Method("FadeToOpaque", &AlphaFader::FadeToOpaque, {"time"})
        .Method("FadeToTransparent", &AlphaFader::FadeToTransparent, {"time"});
}
