#pragma once
// GameTextCollection: one language's texts and fonts, a data asset named "GameText/<language>".
// Ids may hold the token "<LevelName>", which expands to the current level's name.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/scriptable_object.h"
#include "engine/core/object.h"
#include "engine/reflect/enum_names.h"
#include "engine/render/font.h"
#include "game/foundation/text/text_language.h"

/// One text of a table.
struct GameTextContent {
    std::string id;
    /// UTF-8, may span several lines.
    std::string text;
};

class GameTextCollection : public engine::ScriptableObject {
  public:
    enum class FontType : std::int32_t {
        TitleDecorative = 0,
        TitleRegular = 1,
        TitleLight = 2,
        NormalFont = 3
    };

    struct FontTypePair {
        FontType type = FontType::NormalFont;
        engine::Ref<engine::Font> font;
    };

    static constexpr std::string_view TOKEN_START = "<";
    static constexpr std::string_view TOKEN_END = ">";
    static constexpr std::string_view TOKEN_LEVEL_NAME = "LevelName";

    /// Must equal the language the asset is loaded for.
    TextLanguage language = TextLanguage::English;
    /// A new collection has placeholder pairs without fonts; the assets supply the real ones.
    std::vector<FontTypePair> fontTypes{
        {FontType::TitleRegular, {}}, {FontType::NormalFont, {}}, {FontType::TitleRegular, {}}};
    /// In authored order; the first entry with an id wins.
    std::vector<GameTextContent> textContents;

    /// The text of the expanded id; the expanded id itself when the table lacks it.
    std::string GetText(std::string_view id) const;
    /// Every "<LevelName>" replaced by the game flow's current level name; unchanged without game flow.
    static std::string ParseId(std::string_view rawId);
    /// The font of the first pair of the type; null, with a "Localisation" error line, when there is
    /// no such pair or it has no font. Valid for the current call.
    engine::Font* GetFont(FontType fontType) const;
    /// Appends an entry; for authoring tools.
    void AddText(std::string id, std::string text);

    /// Logs the missing-font line for a language (also used when there is no collection at all).
    static void LogMissingFont(FontType fontType, TextLanguage language);
};

/// The enumerator's name ("NormalFont"); empty for a number outside the enumeration.
std::string_view ToString(GameTextCollection::FontType fontType);

template <>
struct engine::EnumNames<GameTextCollection::FontType> {
    static constexpr engine::EnumName values[] = {
        {"TitleDecorative", 0}, {"TitleRegular", 1}, {"TitleLight", 2}, {"NormalFont", 3}};
};
