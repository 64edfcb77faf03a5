/*
 * Picks how the loading label behaves when the scene starts: its start step hides the fader's
 * object or hands the fader a fade from opaque to transparent, which the fader then runs frame by
 * frame.
 */
#include "game/front-end/widgets/scene_loading_text.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/text.h"
#include "game/flow/boot/loading_scene.h"
#include "game/front-end/widgets/text_fader.h"
#include "tavik-common/core/Console/d.h"

void SceneLoadingText::Start() {
    TextFader* fader = textFader.Get();
    if (fader == nullptr) {
        D::Error("SceneLoadingText", "No text fader set; set textFader in the scene.", gameObject());
        return;
    }
    if (!LoadingScene::textEnabled) {
        fader->gameObject()->SetActive(false);
        return;
    }
    // The fader's own start step may come after this one.
    fader->FindTexts();
    engine::Text* label = fader->uiText.Get();
    if (label == nullptr) {
        D::Error("SceneLoadingText", "The text fader has no UI text to show.", gameObject());
        return;
    }
    const engine::Color shown = label->color;
    // The fader takes its start colour from the text when it has no 3D text, so the opaque colour
    // is written before StartFade: a label stored with alpha 0.3 fades from 1 to 0.
    label->color = engine::Color(shown.r, shown.g, shown.b, 1.0f);
    fader->StartFade(engine::Color(shown.r, shown.g, shown.b, 0.0f));
}

void SceneLoadingText::RegisterType(engine::TypeBuilder<SceneLoadingText>& builder) {
    builder.Field("textFader", &SceneLoadingText::textFader);
}
