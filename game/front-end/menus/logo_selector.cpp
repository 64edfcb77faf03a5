/*
 * Maps the current language to one of three scripts and shows the matching logo object. OnEnable
 * runs the choice again, so a language changed while the selector was disabled is picked up.
 * ScriptOf keeps no state and is also used by LogoWriteOnController to choose its title material,
 * so a change to the mapping affects both.
 */
#include "game/front-end/menus/logo_selector.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "game/foundation/text/game_text_service.h"

LogoSelector::LogoScript LogoSelector::ScriptOf(TextLanguage language) {
    switch (language) {
        case TextLanguage::ChineseSimplified:
        case TextLanguage::ChineseStarTXB:
        case TextLanguage::ChineseStarGDL:
            return LogoScript::SimplifiedChinese;
        case TextLanguage::ChineseTraditional:
            return LogoScript::TraditionalChinese;
        // A language not listed above falls here, so a new Chinese variant shows the English logo
        // until it gets its own case.
        default:
            return LogoScript::English;
    }
}

void LogoSelector::OnEnable() {
    EnableCorrectLogo();
}

void LogoSelector::EnableCorrectLogo() {
    // Hiding all three first means a logo from an earlier language cannot stay beside the new one.
    // A logo missing from the scene is skipped.
    for (const engine::Ref<engine::GameObject>& logo :
         {english_logo, simplifiedChinese_logo, traditionalChinese_logo})
        if (engine::GameObject* object = logo.Get()) object->SetActive(false);
    // With the flag off the method ends here and all three logos stay hidden.
    if (!enableCorrectLogoOnStartup) return;
    engine::GameObject* chosen = nullptr;
    switch (ScriptOf(GameTextService::currentLanguage)) {
        case LogoScript::SimplifiedChinese:
            chosen = simplifiedChinese_logo.Get();
            break;
        case LogoScript::TraditionalChinese:
            chosen = traditionalChinese_logo.Get();
            break;
        case LogoScript::English:
            chosen = english_logo.Get();
            break;
    }
    if (chosen != nullptr) chosen->SetActive(true);
}

void LogoSelector::RegisterType(engine::TypeBuilder<LogoSelector>& builder) {
    builder.Field("english_logo", &LogoSelector::english_logo)
        .Field("simplifiedChinese_logo", &LogoSelector::simplifiedChinese_logo)
        .Field("traditionalChinese_logo", &LogoSelector::traditionalChinese_logo)
        .Field("enableCorrectLogoOnStartup", &LogoSelector::enableCorrectLogoOnStartup)
        .Method("EnableCorrectLogo", &LogoSelector::EnableCorrectLogo);
}
