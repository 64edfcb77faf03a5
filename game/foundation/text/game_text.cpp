/*
 * Puts a text looked up by key on the UI text or text mesh of the same object. RefreshTextData
 * fetches the text and font from the service and stores them; UpdateDisplayText then writes them
 * to the components, with ComposeDisplayText applying spacing and letter case. A change shows only
 * after both have run in that order, as Start and RefreshAllInActiveScene do.
 */
#include "game/foundation/text/game_text.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/render/material.h"
#include "engine/ui/text_case.h"
#include "game/foundation/text/game_text_service.h"

namespace {

engine::FontStyle WithoutBold(engine::FontStyle style) {
    switch (style) {
        case engine::FontStyle::Bold:
            return engine::FontStyle::Normal;
        case engine::FontStyle::BoldAndItalic:
            return engine::FontStyle::Italic;
        default:
            return style;
    }
}

}  // namespace

GameText::GameText() {
    _stringBuilder.reserve(kBuilderCapacity);
}

void GameText::Start() {
    // Without the service the label keeps the text and font it already has.
    if (!GameTextService::Instance()) return;
    FindTextComponents();
    RefreshTextData();
    UpdateDisplayText();
}

void GameText::FindTextComponents() {
    engine::GameObject* object = gameObject();
    if (object == nullptr) return;
    _uiText = object->GetComponent<engine::Text>();
    _textMesh = object->GetComponent<engine::TextMesh>();
    _textMeshRenderer = _textMesh ? _textMesh->renderer() : nullptr;
}

void GameText::RefreshTextData(std::string_view overrideText) {
    // Looked up again on each refresh, so it works before Start has run and notices components
    // added since.
    FindTextComponents();
    const engine::Ref<GameTextService> service = GameTextService::Instance();
    if (!service) return;
    // The override is not stored, so a later refresh without one goes back to textId.
    _textContent = service->GetText(overrideText.empty() ? std::string_view(textId) : overrideText);
    _font = service->GetFont(fontType);
    _hasTextData = true;
    // One answer from the service governs both: where bold is not allowed, the added spacing is
    // left out too.
    _spacingSuppressed = !service->AllowBolding();
    if (!_spacingSuppressed) return;
    if (engine::Text* text = _uiText.Get()) text->fontStyle = WithoutBold(text->fontStyle);
    if (engine::TextMesh* mesh = _textMesh.Get()) mesh->fontStyle = WithoutBold(mesh->fontStyle);
}

void GameText::UpdateDisplayText() {
    // Before the first refresh there is nothing to show, so the component is left as it is instead
    // of being blanked.
    if (!_hasTextData) return;
    if (engine::Text* text = _uiText.Get()) {
        text->font = _font;
        ComposeDisplayText(text->text);
    }
    if (engine::TextMesh* mesh = _textMesh.Get()) {
        // Font and material change together, because a mesh drawn with another font's material
        // would show wrong glyphs. Without a renderer both stay, and only the text is updated.
        if (engine::Renderer* renderer = _textMeshRenderer.Get()) {
            mesh->font = _font;
            if (engine::Font* font = _font.Get()) renderer->SetSharedMaterial(font->material.Get());
        }
        ComposeDisplayText(mesh->text);
    }
}

void GameText::ComposeDisplayText(std::string& out) {
    std::string_view source = _textContent;
    if (increaseCharacterSpacing && !_spacingSuppressed) {
        _stringBuilder.clear();
        // Steps by whole UTF-8 sequences, so a spacer cannot split a multi-byte character. "ABC"
        // gets two spacers, none before the A.
        for (std::size_t at = 0; at < _textContent.size();) {
            const std::size_t length = engine::Utf8SequenceLength(_textContent, at);
            if (at != 0) _stringBuilder += kSpacingCharacter;
            _stringBuilder.append(_textContent, at, length);
            at += length;
        }
        source = _stringBuilder;
    }
    out.clear();
    // Capitals win when both flags are set.
    if (capitaliseText) {
        engine::AppendUpper(out, source);
    } else if (forceLowercase) {
        engine::AppendLower(out, source);
    } else {
        out.append(source);
    }
}

void GameText::RefreshAllInActiveScene() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (scene == nullptr) return;
    std::vector<engine::GameObject*> roots;
    scene->GetRootGameObjects(roots);
    for (engine::GameObject* root : roots) {
        for (GameText* label : root->GetComponentsInChildren<GameText>(true)) {
            label->RefreshTextData();
            label->UpdateDisplayText();
        }
    }
}

void GameText::RegisterType(engine::TypeBuilder<GameText>& builder) {
    // The empty default for overrideText lets data call RefreshTextData without an argument and
    // get the label's own textId.
    builder.Field("textId", &GameText::textId)
        .Field("fontType", &GameText::fontType)
        .Field("capitaliseText", &GameText::capitaliseText)
        .Field("forceLowercase", &GameText::forceLowercase)
        .Field("increaseCharacterSpacing", &GameText::increaseCharacterSpacing)
        .Method("RefreshTextData", &GameText::RefreshTextData, {"overrideText"},
                {engine::Value(std::string())})
        .Method("UpdateDisplayText", &GameText::UpdateDisplayText)
        .Method("FindTextComponents", &GameText::FindTextComponents);
}
