/*
 * Enters the package's data assets and scene components into the engine's type registry, with the
 * fields and methods that can be reached by name. The public function registers the achievements
 * group first, then the cursor types and the profile button. The name strings are a contract with
 * stored data, since a resource file spells a type such as "QNCommon.AchievementsDefinitions" and
 * a field such as "_data" exactly as written here. Changing a string therefore breaks existing
 * files even though the code still compiles.
 */
#include "qn-common/register_qn_common_types.h"

#include "engine/assets/scriptable_object.h"
#include "engine/core/behaviour.h"
#include "engine/reflect/registration.h"
#include "qn-common/Achievements/achievement_data.h"
#include "qn-common/Achievements/achievements_definitions.h"
#include "qn-common/Achievements/achievements_service.h"
#include "qn-common/Cursor/cursor_pref.h"
#include "qn-common/Cursor/cursor_renderer.h"
#include "qn-common/Cursor/cursor_ui.h"
#include "qn-common/Cursor/qn_cursor.h"
#include "qn-common/Cursor/swap_cursor.h"
#include "qn-common/Plenvo/gamer_profile_button.h"
#include "qn-common/RemoteConfig/remote_config_loader.h"
#include "qn-common/Review/app_store_settings.h"
#include "tavik-common/core/General/serializable_dictionary_registration.h"
#include "tavik-common/core/register_tavik_core_types.h"

namespace QNCommon {

namespace {

void RegisterAchievementsTypes() {
    // The value type has no engine base class, because it is stored inside the dictionary and not
    // as an asset or component of its own. Its field strings are the keys of a stored entry:
    // {"steam": "s1", "plenvo": "ACH_LEVEL_1"} fills those two members and leaves the others as
    // constructed.
    engine::RegisterOnce<AchievementData>("QNCommon.AchievementData", kQNCommonModule, [](auto& t) {
        t.Field("steam", &AchievementData::steam)
            .Field("googlePlay", &AchievementData::googlePlay)
            .Field("gameCenter", &AchievementData::gameCenter)
            .Field("lumora", &AchievementData::lumora)
            .Field("plenvo", &AchievementData::plenvo);
    });
    // The concrete dictionary is registered together with its generic form and that form's
    // definition, which belongs to another module, so both module constants are needed. In a
    // resource file the dictionary appears as a "_keys" list beside a "_values" list.
    TavikCommon::RegisterSerializableDictionarySubclass<
        SerializableDictionary_string_achievement,
        TavikCommon::SerializableDictionary<std::string, AchievementData>>(
        TavikCommon::SerializableDictionaryDefinition("TavikCommon.SerializableDictionary",
                                                      TavikCommon::kCoreModule),
        "QNCommon.SerializableDictionary_string_achievement", kQNCommonModule);
    engine::RegisterOnce<AchievementsDefinitions, engine::ScriptableObject>(
        "QNCommon.AchievementsDefinitions", kQNCommonModule,
        [](auto& t) { t.Field("_data", &AchievementsDefinitions::_data); });
    engine::RegisterOnce<AchievementsService, engine::Behaviour>(
        "QNCommon.AchievementsService", kQNCommonModule, [](auto& t) {
            // ResetAll is registered next to the field, so it can be found by its name as well as
            // called from code.
            t.Field("_achievementsDefinitions", &AchievementsService::_achievementsDefinitions)
                .Method("ResetAll", &AchievementsService::ResetAll);
        });
    engine::RegisterOnce<RemoteConfigLoader, engine::Behaviour>("QNCommon.RemoteConfigLoader",
                                                                kQNCommonModule);
    // AppStoreSettings::Load asks the resources for this type, so the registration has to come
    // before the first load; the store page tests register the types before they open the page.
    engine::RegisterOnce<AppStoreSettings, engine::ScriptableObject>(
        "QNCommon.AppStoreSettings", kQNCommonModule, [](auto& t) {
            t.Field("storePageAddress", &AppStoreSettings::storePageAddress)
                .Field("applicationIdentifier", &AppStoreSettings::applicationIdentifier);
        });
}

}  // namespace

// Every entry goes through a register-once call, directly or in the helper above, except the
// dictionary, which uses its own registration function.
void RegisterQNCommonTypes() {
    RegisterAchievementsTypes();
    engine::RegisterOnce<CursorPref, engine::ScriptableObject>(
        "QNCommon.CursorPref", kQNCommonModule, [](auto& t) {
            // A look's tuning values are exposed under their member names. A new CursorPref member
            // stays unknown to stored looks until it is added to this chain.
            t.Field("cursorImage", &CursorPref::cursorImage)
                .Field("dropShadowImage", &CursorPref::dropShadowImage)
                .Field("sdfImage", &CursorPref::sdfImage)
                .Field("cursorColourEnabled", &CursorPref::cursorColourEnabled)
                .Field("dropShadowColourEnabled", &CursorPref::dropShadowColourEnabled)
                .Field("fillSpeed", &CursorPref::fillSpeed)
                .Field("scaleSpeed", &CursorPref::scaleSpeed)
                .Field("minFill", &CursorPref::minFill)
                .Field("maxFill", &CursorPref::maxFill)
                .Field("minSize", &CursorPref::minSize)
                .Field("maxSize", &CursorPref::maxSize)
                .Field("clickedSize", &CursorPref::clickedSize)
                .Field("clickedSizeInputDisabled", &CursorPref::clickedSizeInputDisabled);
        });
    // Registered by name alone: no field of this component can be set through the registry.
    engine::RegisterOnce<CursorCanvas, engine::Behaviour>("QNCommon.CursorCanvas", kQNCommonModule);
    engine::RegisterOnce<CursorRect, engine::Behaviour>("QNCommon.CursorRect", kQNCommonModule, [](auto& t) {
        t.Field("anchoredPosition", &CursorRect::anchoredPosition).Field("sizeDelta", &CursorRect::sizeDelta);
    });
    engine::RegisterOnce<CursorRawImage, engine::Behaviour>(
        "QNCommon.CursorRawImage", kQNCommonModule, [](auto& t) {
            t.Field("texture", &CursorRawImage::texture)
                .Field("color", &CursorRawImage::color)
                .Field("material", &CursorRawImage::material);
        });
    engine::RegisterOnce<CursorRenderer, engine::Behaviour>("QNCommon.CursorRenderer", kQNCommonModule);
    engine::RegisterOnce<QNCursor, engine::Behaviour>("QNCommon.QNCursor", kQNCommonModule);
    engine::RegisterOnce<SwapCursor, engine::Behaviour>("QNCommon.SwapCursor", kQNCommonModule);
    engine::RegisterOnce<GamerProfileButton, engine::Behaviour>(
        "QNCommon.GamerProfileButton", kQNCommonModule, [](auto& t) {
            t.Field("ShowProfileButtonOnStart", &GamerProfileButton::ShowProfileButtonOnStart)
                .Method("Show", &GamerProfileButton::Show)
                .Method("Hide", &GamerProfileButton::Hide);
        });
}

}  // namespace QNCommon
