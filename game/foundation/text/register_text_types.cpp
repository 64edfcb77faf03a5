/*
 * Describes the text enums, records and components to the type registry under fixed string names.
 * Enums come first, then the records that use them, then the components that hold those records.
 */
#include "game/foundation/text/register_text_types.h"

#include "engine/assets/scriptable_object.h"
#include "game/foundation/services/registration.h"
#include "game/foundation/text/game_text.h"
#include "game/foundation/text/game_text_collection.h"
#include "game/foundation/text/game_text_service.h"

void RegisterTextTypes() {
    using FontType = GameTextCollection::FontType;
    using FontTypePair = GameTextCollection::FontTypePair;
    // These strings are what data refers to, independently of the C++ names. Renaming a member is
    // harmless while its string stays; changing a string breaks the match with existing assets.
    RegisterEnum<TextLanguage>("TextLanguage");
    RegisterEnum<FontType>("GameTextCollection.FontType");
    RegisterRecord<FontTypePair>("GameTextCollection.FontTypePair", [](auto& t) {
        t.Field("type", &FontTypePair::type).Field("font", &FontTypePair::font);
    });
    RegisterRecord<GameTextContent>("GameTextContent", [](auto& t) {
        t.Field("id", &GameTextContent::id).Field("text", &GameTextContent::text);
    });
    // The asset names its base class, ScriptableObject, explicitly; the two behaviours below pass
    // none.
    RegisterComponent<GameTextCollection, engine::ScriptableObject>("GameTextCollection", [](auto& t) {
        t.Field("language", &GameTextCollection::language)
            .Field("fontTypes", &GameTextCollection::fontTypes)
            .Field("textContents", &GameTextCollection::textContents)
            .Method("GetText", &GameTextCollection::GetText, {"id"})
            .Method("GetFont", &GameTextCollection::GetFont, {"fontType"});
    });
    // Only the authored list is exposed as a field. The current language and the loaded table are
    // run-time state and stay out of the data.
    RegisterComponent<GameTextService>("GameTextService", [](auto& t) {
        t.Field("nonBoldingLanguages", &GameTextService::nonBoldingLanguages)
            .Method("SetDefaultLanguage", &GameTextService::SetDefaultLanguage)
            .Method("ForceLanguage", &GameTextService::ForceLanguage, {"language"})
            .Method("GetText", &GameTextService::GetText, {"id"})
            .Method("AllowBolding", &GameTextService::AllowBolding)
            .StaticMethod("GetDeviceLanguage", &GameTextService::GetDeviceLanguage)
            .StaticMethod("SaveLanguagePref", &GameTextService::SaveLanguagePref, {"textLanguage"});
    });
    // No field list is passed here; GameText declares its own RegisterType that takes the builder.
    RegisterComponent<GameText>("GameText");
}
