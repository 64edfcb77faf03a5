/*
 * Turns text ids and font types into one language's strings and fonts. A text look-up expands the
 * level-name token first and then scans the entries in order, so table ids are compared with the
 * expanded id. Font look-ups scan the type pairs and share their error line with callers that have
 * no collection.
 */
#include "game/foundation/text/game_text_collection.h"

#include "game/flow/level/game_flow_service.h"
#include "tavik-common/core/Console/d.h"

namespace {

std::string LevelNameToken() {
    std::string token(GameTextCollection::TOKEN_START);
    token += GameTextCollection::TOKEN_LEVEL_NAME;
    token += GameTextCollection::TOKEN_END;
    return token;
}

}  // namespace

std::string GameTextCollection::GetText(std::string_view id) const {
    std::string expanded = ParseId(id);
    for (const GameTextContent& content : textContents)
        if (content.id == expanded) return content.text;
    return expanded;
}

// The token is searched for before the game flow is asked, so an id without it needs no level.
std::string GameTextCollection::ParseId(std::string_view rawId) {
    std::string id(rawId);
    const std::string token = LevelNameToken();
    if (id.find(token) == std::string::npos) return id;
    const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
    if (!flow) return id;
    const std::string levelName = flow->GetCurrentLevelName();
    // The search resumes behind the inserted name, so a level name that itself holds the token
    // cannot loop forever. In "Go <LevelName>!" the token starts at 3; with the name "Cove" the
    // next search starts at 7.
    for (std::size_t at = id.find(token); at != std::string::npos; at = id.find(token, at + levelName.size()))
        id.replace(at, token.size(), levelName);
    return id;
}

engine::Font* GameTextCollection::GetFont(FontType fontType) const {
    for (const FontTypePair& pair : fontTypes) {
        if (pair.type != fontType) continue;
        if (engine::Font* font = pair.font.Get()) return font;
        // The first pair of the type decides: a later pair of the same type is not tried, even if
        // it has a font.
        break;
    }
    LogMissingFont(fontType, language);
    return nullptr;
}

void GameTextCollection::AddText(std::string id, std::string text) {
    textContents.push_back(GameTextContent{std::move(id), std::move(text)});
}

void GameTextCollection::LogMissingFont(FontType fontType, TextLanguage language) {
    std::string message = "Unable to find font of type: ";
    message += ToString(fontType);
    message += " for language: ";
    message += ToString(language);
    D::Error("Localisation", message);
}

std::string_view ToString(GameTextCollection::FontType fontType) {
    switch (fontType) {
        case GameTextCollection::FontType::TitleDecorative:
            return "TitleDecorative";
        case GameTextCollection::FontType::TitleRegular:
            return "TitleRegular";
        case GameTextCollection::FontType::TitleLight:
            return "TitleLight";
        case GameTextCollection::FontType::NormalFont:
            return "NormalFont";
    }
    return {};
}
