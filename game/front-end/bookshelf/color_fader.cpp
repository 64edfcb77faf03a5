/*
 * Runs a timed colour blend: StartFade resets the progress, and Update advances it and writes the
 * result to the renderer's material until the end is reached.
 */
#include "game/front-end/bookshelf/color_fader.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "tavik-common/core/Console/d.h"

// The renderer is looked up once, on this same object. Without one the fade still runs and `color`
// still changes.
void ColorFader::Start() {
    _renderer = engine::Ref<engine::Renderer>(gameObject()->GetComponent<engine::Renderer>());
    if (!_renderer)
        D::Error("ColorFader", "No renderer on the object: the fade is computed but not shown", this);
}

// May be called during a fade, which then begins again at `from` and not at the colour now shown.
void ColorFader::StartFade() {
    fading = true;
    _progress = 0.0f;
}

void ColorFader::Update() {
    if (!fading) return;
    _progress += engine::Time::deltaTime() / fadeTime;
    // A zero fade time gives an infinite step: the fade ends at once.
    if (!(_progress < 1.0f)) {
        fading = false;
        _progress = 1.0f;
    }
    // Computed after the end check, so the last frame applies `to` itself. A 0.4 s fade from alpha
    // 0 to 1 has progress 0.25 and alpha 0.25 after 0.1 s.
    color = from + (to - from) * engine::Mathf::Clamp01(_progress);
    if (engine::Renderer* renderer = _renderer.Get())
        if (engine::Material* material = renderer->material()) material->SetColor(color);
}

void ColorFader::RegisterType(engine::TypeBuilder<ColorFader>& builder) {
    builder.Field("from", &ColorFader::from)
        .Field("to", &ColorFader::to)
        .Field("fadeTime", &ColorFader::fadeTime)
        .Field("color", &ColorFader::color)
        .Field("fading", &ColorFader::fading)
        .Method("StartFade", &ColorFader::StartFade);
}
