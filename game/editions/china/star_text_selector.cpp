/*
 * Keeps the chosen Chinese text variant and its on-screen mark in step. Start pairs each language
 * with an image, and Highlight marks the pair equal to GameTextService::currentLanguage.
 * ChangeLanguage therefore switches the language before it redraws; UpdateGameTexts is a separate
 * call that refreshes the active scene's labels.
 */
#include "game/editions/china/star_text_selector.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/image.h"
#include "game/editions/china/china_splash.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/foundation/text/game_text.h"
#include "game/foundation/text/game_text_service.h"
#include "tavik-common/core/Console/d.h"

void StarTextSelector::Start() {
    // The pairs hold copies of the image references, so the three fields must be set before Start
    // runs.
    starLanguages = {{TextLanguage::ChineseSimplified, imageClassic},
                     {TextLanguage::ChineseStarTXB, imageTXB},
                     {TextLanguage::ChineseStarGDL, imageGDL}};
    Highlight();
}

void StarTextSelector::ChangeLanguage(int lang) {
    AudioEventManager::PostEvent(ChinaSplash::kPressSound);
    // Only 1 and 2 pick a star variant; 0, 7 or -3 all fall back to Simplified Chinese.
    const TextLanguage language = lang == 1   ? TextLanguage::ChineseStarTXB
                                  : lang == 2 ? TextLanguage::ChineseStarGDL
                                              : TextLanguage::ChineseSimplified;
    if (const engine::Ref<GameTextService> texts = GameTextService::Instance())
        texts->ForceLanguage(language);
    else
        D::Error("China", "StarTextSelector: no text service to switch the language", this);
    // Runs after either branch, so the choice is saved even without a text service.
    GameTextService::SaveLanguagePref(language);
    Highlight();
}

void StarTextSelector::UpdateGameTexts() {
    GameText::RefreshAllInActiveScene();
}

void StarTextSelector::Highlight() {
    for (const auto& [language, image] : starLanguages) {
        engine::Image* live = image.Get();
        if (live == nullptr) continue;
        const float alpha = language == GameTextService::currentLanguage ? 128.0f / 255.0f : 0.0f;
        live->color = engine::Color(0.0f, 0.0f, 0.0f, alpha);
    }
}

void StarTextSelector::RegisterType(engine::TypeBuilder<StarTextSelector>& builder) {
    builder.Field("imageClassic", &StarTextSelector::imageClassic)
        .Field("imageTXB", &StarTextSelector::imageTXB)
        .Field("imageGDL", &StarTextSelector::imageGDL)
        .Method("ChangeLanguage", &StarTextSelector::ChangeLanguage, {"lang"})
        .Method("UpdateGameTexts", &StarTextSelector::UpdateGameTexts);
}
