/*
 * Chooses the current language, keeps one text table loaded for it and answers look-ups from that
 * table. Start-up and a forced switch both set currentLanguage first and then load the table,
 * falling back to English when that fails. The current language and the table's language can
 * therefore differ, and bolding follows the table. Stored numbers and languages passed in are
 * checked against the enumeration before they become current or are saved.
 */
#include "game/foundation/text/game_text_service.h"

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/io/application.h"
#include "game/flow/progress/shared_player_prefs.h"
#include "tavik-common/core/Console/d.h"

namespace {

engine::Ref<GameTextService> _instance;

// The language and the service outlive scenes, not a host restart.
[[maybe_unused]] const bool kResetHooked = [] {
    engine::Engine::AddResetHook([] {
        GameTextService::currentLanguage = TextLanguage::English;
        _instance = {};
    });
    // The value only gives the constant something to hold; the initialiser runs for its effect,
    // which is to add the hook during static initialisation.
    return true;
}();

// An enum with a fixed underlying type can hold any number of that type, so a cast from data
// proves nothing; the number is converted back to find out.
bool IsLanguage(TextLanguage language) {
    return TextLanguageFromNumber(static_cast<std::int32_t>(language)).has_value();
}

}  // namespace

TextLanguage GameTextService::currentLanguage = TextLanguage::English;

engine::Ref<GameTextService> GameTextService::Instance() {
    return _instance ? _instance : engine::Ref<GameTextService>();
}

void GameTextService::Awake() {
    _instance = engine::Ref<GameTextService>(this);
    SetDefaultLanguage();
}

void GameTextService::OnDestroy() {
    // If another service has registered itself since, destroying this one must leave that
    // registration in place.
    if (_instance.SameAs(engine::Ref<GameTextService>(this))) _instance = {};
}

void GameTextService::SetDefaultLanguage() {
    // Each later source overwrites the earlier one, and an unset or invalid preference leaves the
    // choice as it was. The table is loaded once, after the last source: device French with 3
    // stored under FORCE_LANGUAGE loads only the German table.
    currentLanguage = GetDeviceLanguage();
    if (auto profileLanguage = ReadLanguagePref(PLENVO_LANGUAGE)) currentLanguage = *profileLanguage;
    if (auto forcedLanguage = ReadLanguagePref(FORCE_LANGUAGE)) currentLanguage = *forcedLanguage;
    UseTableFor(currentLanguage);
}

TextLanguage GameTextService::GetDeviceLanguage() {
    const TextLanguage* language = GameSupportedLanguages::FindSupportedLanguage(
        engine::ToString(engine::Application::GetSystemLanguage()));
    return language != nullptr ? *language : TextLanguage::English;
}

GameTextCollection* GameTextService::LoadTextForLanguage(TextLanguage language) {
    const std::string_view languageName = ToString(language);
    // Without this check an empty name would ask for the asset "GameText/".
    if (languageName.empty()) {
        D::Error("Localisation", "No text table for language number:", static_cast<std::int32_t>(language));
        return nullptr;
    }
    std::string assetName(GAME_TEXT_FOLDER);
    assetName += '/';
    assetName += languageName;
    GameTextCollection* collection = engine::Resources::Load<GameTextCollection>(assetName);
    if (collection == nullptr) {
        D::Error("Localisation", "Unable to load the text table", assetName);
        return nullptr;
    }
    // AllowBolding trusts the table's own label, so a wrong one would apply another language's
    // bolding rule.
    if (collection->language != language) {
        D::Error("Localisation", "The text table", assetName, "is labelled", ToString(collection->language));
        return nullptr;
    }
    return collection;
}

void GameTextService::ForceLanguage(TextLanguage language) {
    if (!IsLanguage(language)) {
        D::Error("Localisation",
                 "Refusing to switch to language number:", static_cast<std::int32_t>(language));
        return;
    }
    // Language and table are both in place before the handlers run, so a handler that looks up
    // text gets the new language's.
    currentLanguage = language;
    UseTableFor(language);
    const std::vector<std::function<void()>> handlers = OnLanguageChanged;
    // A handler added during this loop first runs at the next switch. Empty entries are skipped
    // because calling an empty std::function throws.
    for (const auto& handler : handlers)
        if (handler) handler();
}

void GameTextService::SaveLanguagePref(TextLanguage textLanguage) {
    if (!IsLanguage(textLanguage)) {
        D::Error("Localisation",
                 "Refusing to store language number:", static_cast<std::int32_t>(textLanguage));
        return;
    }
    // Only the preference changes here; the running game keeps its language until ForceLanguage or
    // SetDefaultLanguage is called.
    SharedPlayerPrefs::SetInt(FORCE_LANGUAGE, static_cast<std::int32_t>(textLanguage));
    SharedPlayerPrefs::Save();
}

std::string GameTextService::GetText(std::string_view id) const {
    if (const GameTextCollection* collection = _currentTextCollection.Get()) return collection->GetText(id);
    return GameTextCollection::ParseId(id);
}

engine::Font* GameTextService::GetFont(GameTextCollection::FontType fontType) const {
    if (const GameTextCollection* collection = _currentTextCollection.Get())
        return collection->GetFont(fontType);
    GameTextCollection::LogMissingFont(fontType, currentLanguage);
    return nullptr;
}

// Judges by the language of the text on show, not by currentLanguage: while English stands in for
// a language that is never bold, its text may still be bold.
bool GameTextService::AllowBolding() const {
    const GameTextCollection* collection = _currentTextCollection.Get();
    if (collection == nullptr) return true;
    for (TextLanguage language : nonBoldingLanguages)
        if (language == collection->language) return false;
    return true;
}

const GameSupportedLanguages::LanguageMap& GameTextService::supportedLanguages() {
    return GameSupportedLanguages::SupportedLanguages();
}

std::optional<TextLanguage> GameTextService::ReadLanguagePref(std::string_view key) {
    // The unset value doubles as the default, so a missing key and a stored -1 take the same path
    // without an error line.
    const std::int32_t stored = SharedPlayerPrefs::GetInt(key, kUnsetLanguage);
    if (stored == kUnsetLanguage) return std::nullopt;
    std::optional<TextLanguage> language = TextLanguageFromNumber(stored);
    if (!language) D::Error("Localisation", "Ignoring the stored language", stored, "under", key);
    return language;
}

void GameTextService::UseTableFor(TextLanguage language) {
    GameTextCollection* collection = LoadTextForLanguage(language);
    // When the fallback itself is what failed to load, a second attempt would only repeat the
    // error.
    if (collection == nullptr && language != kFallbackLanguage) {
        D::Warn("Localisation", "Showing", ToString(kFallbackLanguage), "text in place of",
                ToString(language));
        collection = LoadTextForLanguage(kFallbackLanguage);
    }
    // A null result is stored too, so a failed switch does not leave the previous language's table
    // in use.
    _currentTextCollection = engine::Ref<GameTextCollection>(collection);
}
