#pragma once
// GameText: the localised label. At its start it looks its text and font up once, by id, and writes
// them into the UI text and the 3-D text mesh on its own object; afterwards it changes only when a
// screen asks it to refresh (RefreshTextData, then UpdateDisplayText).
//
// In a language that is never bold (GameTextService::nonBoldingLanguages) a bold label is shown
// normal, a bold-italic one italic, and character spacing is not applied; spacing comes back when a
// later refresh finds a language that allows it.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/text_mesh.h"
#include "game/foundation/text/game_text_collection.h"

class GameText : public engine::Behaviour {
  public:
    /// Placed between neighbouring characters when spacing is on: U+202F, a narrow no-break space.
    static constexpr std::string_view kSpacingCharacter = "\xE2\x80\xAF";
    /// Room the label's text builder is made with, enough for every label the game shows.
    static constexpr std::size_t kBuilderCapacity = 200;

    /// May hold tokens such as "<LevelName>".
    std::string textId;
    GameTextCollection::FontType fontType = GameTextCollection::FontType::NormalFont;
    /// Upper-cases the text; wins over forceLowercase.
    bool capitaliseText = false;
    bool forceLowercase = false;
    /// Puts a narrow no-break space between every two characters.
    bool increaseCharacterSpacing = false;

    GameText();

    engine::Text* uiText() const { return _uiText.Get(); }
    engine::TextMesh* textMesh() const { return _textMesh.Get(); }
    /// The text looked up last (before spacing and case).
    const std::string& textContent() const { return _textContent; }
    engine::Font* font() const { return _font.Get(); }

    /// Looks up and shows the label when the text service exists; otherwise the label keeps its text.
    void Start() override;
    /// Caches the UI text and text mesh of its own object, and the mesh's renderer.
    void FindTextComponents();
    /// Looks up `overrideText` (textId when empty) and the font in the current language. Without the
    /// text service nothing is looked up and the label keeps what it shows.
    void RefreshTextData(std::string_view overrideText = {});
    /// Writes what RefreshTextData looked up into the label.
    void UpdateDisplayText();

    /// Refreshes and redraws every label of the active scene, inactive ones included: what a screen
    /// calls after it switched the language.
    static void RefreshAllInActiveScene();

    static void RegisterType(engine::TypeBuilder<GameText>& builder);

  private:
    /// `out` := the displayed form of _textContent (spacing, then case).
    void ComposeDisplayText(std::string& out);

    engine::Ref<engine::Text> _uiText;
    engine::Ref<engine::TextMesh> _textMesh;
    engine::Ref<engine::Renderer> _textMeshRenderer;
    std::string _textContent;
    engine::Ref<engine::Font> _font;
    std::string _stringBuilder;
    /// Set by a refresh in a language that is never bold; the authored spacing flag is kept.
    bool _spacingSuppressed = false;
    bool _hasTextData = false;
};
