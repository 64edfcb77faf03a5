#pragma once
// GameTextService: the process-wide localisation service, attached once at boot to the persistent
// object. It chooses the language in its set-up step (a language chosen in the game's settings beats
// the subscription profile's, which beats the device's), holds that language's text table and
// answers text and font look-ups.
//
// A language whose table is missing or names another language is shown with the English table
// (one error line says why); without any table, texts read as their ids and fonts as none.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/render/font.h"
#include "game/foundation/text/game_supported_languages.h"
#include "game/foundation/text/game_text_collection.h"
#include "game/foundation/text/text_language.h"

class GameTextService : public engine::Behaviour {
  public:
    static constexpr std::string_view GAME_TEXT_FOLDER = "GameText";
    /// Per-player preference written by the language screens.
    static constexpr std::string_view FORCE_LANGUAGE = "FORCE_LANGUAGE";
    /// Per-player preference written from the subscription profile's preferred language.
    static constexpr std::string_view PLENVO_LANGUAGE = "PLENVO_LANGUAGE";
    /// What a language preference holds when unset.
    static constexpr std::int32_t kUnsetLanguage = -1;
    /// The language whose table stands in for a missing or mislabelled one.
    static constexpr TextLanguage kFallbackLanguage = TextLanguage::English;

    /// Languages whose labels are never bold and never spaced out; filled by the attaching code.
    std::vector<TextLanguage> nonBoldingLanguages;
    /// Raised by ForceLanguage. Handlers are copied before the call, so one may change the list.
    std::vector<std::function<void()>> OnLanguageChanged{[] {}};

    /// The live service or none, without a log line.
    static engine::Ref<GameTextService> Instance();
    /// English until set; survives scene loads (reset with the engine).
    static TextLanguage currentLanguage;

    void Awake() override;
    void OnDestroy() override;

    /// Device language, then "PLENVO_LANGUAGE", then "FORCE_LANGUAGE"; a stored -1 counts as unset and
    /// a number outside the enumeration is ignored with an error line. Loads that language's table.
    void SetDefaultLanguage();
    /// The engine's system language looked up in GameSupportedLanguages; English when not listed.
    static TextLanguage GetDeviceLanguage();
    /// "GameText/<language>", only when the asset's own language is that language; else null with
    /// an error line. Valid for the current call.
    static GameTextCollection* LoadTextForLanguage(TextLanguage language);
    /// Makes the language current and raises OnLanguageChanged. Shown labels are refreshed by the
    /// screens that call this. A number outside the enumeration is refused with an error line.
    void ForceLanguage(TextLanguage language);
    /// Stores the language under the per-player "FORCE_LANGUAGE" and saves the preference store.
    static void SaveLanguagePref(TextLanguage textLanguage);

    /// The current table's text (see GameTextCollection::GetText); the expanded id without a table.
    std::string GetText(std::string_view id) const;
    /// The current table's font; none, with the "Localisation" error line, without a table.
    engine::Font* GetFont(GameTextCollection::FontType fontType) const;
    /// False when the current table's language is in nonBoldingLanguages.
    bool AllowBolding() const;
    static const GameSupportedLanguages::LanguageMap& supportedLanguages();

    /// The table in use (possibly the fallback's), or null.
    GameTextCollection* currentTextCollection() const { return _currentTextCollection.Get(); }

  private:
    /// The stored per-player language under the key; none when unset or not a language.
    static std::optional<TextLanguage> ReadLanguagePref(std::string_view key);
    void UseTableFor(TextLanguage language);

    engine::Ref<GameTextCollection> _currentTextCollection;
};
