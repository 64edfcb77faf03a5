/*
 * Start builds the buttons by walking the supported languages, loading each one's text table and
 * copying the template. The labels are kept in textObjects by language, which is what lets
 * BoldCurrentLanguage restyle them later without rebuilding. A press goes through ChangeLanguage,
 * which switches the language, refreshes the scene's texts, saves the choice and restyles the
 * labels. The current language itself lives in GameTextService, not in the panel.
 */
#include "game/front-end/menus/language_selection_panel.h"

#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/text_case.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/foundation/text/game_text.h"
#include "game/foundation/text/game_text_collection.h"
#include "game/foundation/text/game_text_service.h"
#include "game/front-end/menus/main_menu_screen.h"
#include "tavik-common/core/Console/d.h"

void LanguageSelectionPanel::Start() {
    PopulateLanguages();
}

void LanguageSelectionPanel::PopulateLanguages() {
    textObjects.clear();
    engine::GameObject* prefab = textPrefab.Get();
    if (prefab == nullptr) {
        D::Error("Settings", "LanguageSelectionPanel: no button template", this);
        return;
    }
    for (const auto& [name, language] : GameTextService::supportedLanguages()) {
        // The table is checked before the template is copied, so a rejected language leaves no
        // empty button behind.
        GameTextCollection* collection = GetCollectionForLanguage(language);
        if (collection == nullptr) continue;
        const std::string label = collection->GetText(language_id);
        engine::GameObject* instance = engine::Instantiate(prefab, transform());
        if (instance == nullptr) continue;
        // The template is kept inactive, so its copy has to be switched on. The searches below
        // also include inactive children.
        instance->SetActive(true);
        auto* text = instance->GetComponentInChildren<engine::Text>(true);
        // Text and button are handled separately: a copy without a text still gets its press
        // handler, but has no entry in textObjects and so is never made bold.
        if (text != nullptr) {
            text->font =
                engine::Ref<engine::Font>(collection->GetFont(GameTextCollection::FontType::NormalFont));
            // The engine's case mapping is the same on every device (no culture-specific letters).
            text->text = engine::ToUpper(label);
            textObjects[language] = engine::Ref<engine::Text>(text);
        }
        if (auto* button = instance->GetComponentInChildren<engine::Button>(true)) {
            // The handler runs long after this loop has ended, so it holds its own copy of the
            // language.
            const TextLanguage chosen = language;
            button->onClick.AddListener([this, chosen] { ChangeLanguage(chosen); });
        }
    }
    BoldCurrentLanguage();
}

GameTextCollection* LanguageSelectionPanel::GetCollectionForLanguage(TextLanguage language) {
    const std::string path =
        std::string(GameTextService::GAME_TEXT_FOLDER) + "/" + std::string(ToString(language));
    GameTextCollection* collection = engine::Resources::Load<GameTextCollection>(path);
    if (collection == nullptr) {
        D::Error("Settings", "No text table for the language button", path);
        return nullptr;
    }
    // A table can sit under one language's path and be labelled as another; using it would put the
    // wrong name on the button, so it counts as missing.
    if (collection->language != language) {
        D::Error("Settings", "The text table", path, "is labelled", ToString(collection->language));
        return nullptr;
    }
    return collection;
}

void LanguageSelectionPanel::BoldCurrentLanguage() {
    // A current language without a button leaves every label as it is.
    if (!textObjects.contains(GameTextService::currentLanguage)) return;
    for (auto& [language, text] : textObjects) {
        engine::Text* live = text.Get();
        // A label may have gone since it was stored; the others are still restyled.
        if (live == nullptr) continue;
        live->fontStyle = language == GameTextService::currentLanguage ? engine::FontStyle::Bold
                                                                       : engine::FontStyle::Normal;
    }
}

// The switch comes first because the later steps build on it: BoldCurrentLanguage compares against
// GameTextService's current language, not this argument. Without a text service the error is
// logged and the remaining steps still run, so the choice is saved all the same.
void LanguageSelectionPanel::ChangeLanguage(TextLanguage language) {
    AudioEventManager::PostEvent(MainMenuScreen::EVENT_MENU_LAYER_DOWN);
    if (const engine::Ref<GameTextService> texts = GameTextService::Instance())
        texts->ForceLanguage(language);
    else
        D::Error("Settings", "LanguageSelectionPanel: no text service to switch the language", this);
    UpdateGameTexts();
    GameTextService::SaveLanguagePref(language);
    BoldCurrentLanguage();
}

void LanguageSelectionPanel::UpdateGameTexts() {
    GameText::RefreshAllInActiveScene();
}

void LanguageSelectionPanel::RegisterType(engine::TypeBuilder<LanguageSelectionPanel>& builder) {
    builder.Field("textPrefab", &LanguageSelectionPanel::textPrefab)
        .Method("PopulateLanguages", &LanguageSelectionPanel::PopulateLanguages)
        .Method("BoldCurrentLanguage", &LanguageSelectionPanel::BoldCurrentLanguage)
        .Method("ChangeLanguage", &LanguageSelectionPanel::ChangeLanguage, {"language"})
        .StaticMethod("UpdateGameTexts", &LanguageSelectionPanel::UpdateGameTexts);
}
