#pragma once
// LanguageSelectionPanel: the settings screen's language choice. At its start it makes one button per
// supported language from a template under its own object, each labelled with the language's own name
// ("Language" in that language's table), upper-cased, in that table's normal font; the current
// language's label is bold. Pressing a button switches the game's language, re-renders every localised
// label of the scene at once and stores the choice for the player.
//
// A supported language without a matching text table gets no button (one error line says which). When
// the current language has no button, the labels keep the styles they have.

#include <map>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/foundation/text/text_language.h"

namespace engine {
class GameObject;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine
class GameTextCollection;

class LanguageSelectionPanel : public engine::Behaviour {
  public:
    /// The text id of a language's own name.
    static constexpr std::string_view language_id = "Language";

    /// A template holding a button and a UI text; kept inactive in the scene.
    engine::Ref<engine::GameObject> textPrefab;
    /// Each language's button label.
    std::map<TextLanguage, engine::Ref<engine::Text>> textObjects;

    void Start() override;

    void PopulateLanguages();
    /// "GameText/<language>" when that table is labelled with the language; else null, with one error
    /// line. Valid for the current call.
    static GameTextCollection* GetCollectionForLanguage(TextLanguage language);
    void BoldCurrentLanguage();
    void ChangeLanguage(TextLanguage language);
    /// Every GameText under the active scene's roots, inactive ones included, refreshed and redrawn.
    static void UpdateGameTexts();

    static void RegisterType(engine::TypeBuilder<LanguageSelectionPanel>& builder);
};
