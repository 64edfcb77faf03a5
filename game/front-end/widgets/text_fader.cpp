/*
 * Blends a colour from a start to an end over fadeTime seconds of scaled time and writes it to a
 * 3D text, a UI text or both. Starting a fade resets the progress, and Update carries it on until
 * the end is reached.
 */
#include "game/front-end/widgets/text_fader.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/text.h"
#include "engine/ui/text_mesh.h"

// Fills empty references only, so texts set in the scene are kept and a second call does no harm.
void TextFader::FindTexts() {
    if (!textMesh) textMesh = engine::Ref<engine::TextMesh>(gameObject()->GetComponent<engine::TextMesh>());
    if (!uiText) uiText = engine::Ref<engine::Text>(gameObject()->GetComponent<engine::Text>());
}

void TextFader::StartFade(engine::Color toColor) {
    if (const engine::TextMesh* mesh = textMesh.Get())
        from = mesh->color;
    else if (const engine::Text* text = uiText.Get())
        from = text->color;
    to = toColor;
    fading = true;
    _progress = 0.0f;
}

// Keeps the stored colours, so a finished fade can be run again from its start.
void TextFader::StartFade() {
    fading = true;
    _progress = 0.0f;
}

void TextFader::Update() {
    if (!fading) return;
    _progress += engine::Time::deltaTime() * (1.0f / fadeTime);
    if (_progress >= 1.0f) {
        // Set before the blend, so the last frame still writes the end colour although the fade is
        // now over.
        _progress = 1.0f;
        fading = false;
    }
    color = from + (to - from) * engine::Mathf::Clamp01(_progress);
    if (engine::TextMesh* mesh = textMesh.Get()) mesh->color = color;
    if (engine::Text* text = uiText.Get()) text->color = color;
}

// Both StartFade overloads share one name; the arguments passed decide which runs.
void TextFader::RegisterType(engine::TypeBuilder<TextFader>& builder) {
    builder.Field("from", &TextFader::from)
        .Field("to", &TextFader::to)
        .Field("fadeTime", &TextFader::fadeTime)
        .Field("color", &TextFader::color)
        .Field("fading", &TextFader::fading)
        .Field("textMesh", &TextFader::textMesh)
        .Field("uiText", &TextFader::uiText)
        .Method("StartFade", engine::Overload<engine::Color>(&TextFader::StartFade), {"to"})
        .Method("StartFade", engine::Overload<>(&TextFader::StartFade));
}
