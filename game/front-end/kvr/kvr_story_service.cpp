/*
 * Runs story pages and their fades as routines. ShowStoryText fills a label, starts its fade and
 * then waits frame by frame until OnContinuePressed raises a flag; the button and background
 * groups go through ShowGroup or HideGroup into FadeCanvasGroup. The waiting and pressed flags
 * belong to the service and not to a page, so pages are meant to run one after another. In
 * fast-forward the page, show and hide routines end before touching anything, so no page waits for
 * a press.
 */
#include "game/front-end/kvr/kvr_story_service.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/color.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/boot/game_start.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/foundation/text/game_text.h"
#include "tavik-common/core/Console/d.h"

namespace {

constexpr const char* kCategory = "KVRStory";
/// The label starts just above 0 so that the renderer still counts it as drawn when the fade begins.
constexpr float kPageStartAlpha = 0.0001f;

}  // namespace

engine::Routine KVRStoryService::ShowStoryText(GameText* storyText, float fadeInDuration,
                                               float fadeOutDuration, std::string textId) {
    static_cast<void>(fadeOutDuration);
    if (GameStart::FASTFORWARD) co_return;
    if (storyText == nullptr) {
        D::Error(kCategory, "ShowStoryText without a label: no page is shown.", gameObject());
        co_return;
    }
    const engine::Ref<KVRStoryService> self(this);
    UpdatePoemLine(storyText, textId);
    if (engine::Text* label = storyText->uiText()) {
        // The renderer's alpha and the label's colour are separate. The colour is set to opaque
        // white so that it does not hold the text back while the fade raises the renderer's alpha.
        label->canvasRenderer()->SetAlpha(kPageStartAlpha);
        label->color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
        label->CrossFadeAlpha(1.0f, fadeInDuration, false);
    } else {
        // A label without UI text is reported but does not end the page: the routine still waits
        // for the continue press.
        D::Error(kCategory,
                 "The page label '" + storyText->gameObject()->name + "' has no UI text to fade in.",
                 gameObject());
    }
    // Opens the page for a press and drops the previous page's one. The reset would also wipe a
    // press that an earlier page has not yet seen, so that page must have ended first.
    _waitingToContinue = true;
    _continueHasBeenPressed = false;
    for (;;) {
        // The service is looked up again after each frame, since it may be destroyed during the
        // wait. The label is not touched here, so it may go away without harm to the loop.
        const KVRStoryService* service = self.Get();
        if (service == nullptr || service->_continueHasBeenPressed) co_return;
        co_yield nullptr;
    }
}

void KVRStoryService::UpdatePoemRect(GameText* storyText1, GameText* storyText2, GameText* storyText3,
                                     std::string textId1, std::string textId2, std::string textId3) {
    // Each line is handled on its own: a null label is reported and the others are still updated.
    // Lines under one parent lay that parent out once per line.
    UpdatePoemLine(storyText1, std::move(textId1));
    UpdatePoemLine(storyText2, std::move(textId2));
    UpdatePoemLine(storyText3, std::move(textId3));
}

void KVRStoryService::UpdatePoemLine(GameText* storyText, std::string textId) {
    if (storyText == nullptr) {
        D::Error(kCategory, "UpdatePoemLine without a label: text id '" + textId + "' is not shown.",
                 gameObject());
        return;
    }
    // The order matters: the id must be in place before the text data is refreshed from it, and
    // the data before the display is updated.
    storyText->textId = std::move(textId);
    storyText->RefreshTextData();
    storyText->UpdateDisplayText();
    engine::Transform* parent = storyText->transform()->parent();
    auto* rect = parent != nullptr ? parent->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    // Without a parent rectangle the new text is still set; just the layout work is skipped.
    if (rect == nullptr) return;
    // The poem's lines size their parent: lay it out now, so the page never shows a frame of the old
    // layout, and again with the next pass in case a canvas update changed the text's size.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    engine::Canvas::ForceUpdateCanvases();
    engine::LayoutRebuilder::MarkLayoutForRebuild(rect);
}

engine::Routine KVRStoryService::ShowStoryContinueButton(float fadeInDuration) {
    return ShowGroup(_buttonGroup, fadeInDuration, "ShowStoryContinueButton");
}

engine::Routine KVRStoryService::HideStoryContinueButton(float fadeOutDuration) {
    return HideGroup(_buttonGroup, fadeOutDuration, "HideStoryContinueButton");
}

engine::Routine KVRStoryService::ShowStoryBackground(float fadeInDuration) {
    return ShowGroup(_backgroundGroup, fadeInDuration, "ShowStoryBackground");
}

engine::Routine KVRStoryService::HideStoryBackground(float fadeOutDuration) {
    return HideGroup(_backgroundGroup, fadeOutDuration, "HideStoryBackground");
}

// The group is taken as a reference by value, so the routine holds its own copy while suspended.
// The operation name is kept as a bare pointer, so it must outlive the routine; the callers here
// pass string literals.
engine::Routine KVRStoryService::ShowGroup(engine::Ref<engine::CanvasGroup> group, float duration,
                                           const char* operation) {
    if (GameStart::FASTFORWARD) co_return;
    engine::CanvasGroup* target = group.Get();
    if (target == nullptr) {
        D::Error(kCategory, std::string(operation) + ": no canvas group is set; nothing is shown.",
                 gameObject());
        co_return;
    }
    // An inactive object would not show the fade. The fade's first step then sets alpha 0,
    // whatever value the group was left with.
    target->gameObject()->SetActive(true);
    co_yield FadeCanvasGroup(target, duration, true);
}

engine::Routine KVRStoryService::HideGroup(engine::Ref<engine::CanvasGroup> group, float duration,
                                           const char* operation) {
    if (GameStart::FASTFORWARD) co_return;
    engine::CanvasGroup* target = group.Get();
    if (target == nullptr) {
        D::Error(kCategory, std::string(operation) + ": no canvas group is set; nothing is hidden.",
                 gameObject());
        co_return;
    }
    co_yield FadeCanvasGroup(target, duration, false);
    // The object is switched off after the fade, as doing so earlier would cut the fade short. The
    // group is looked up again because it may have been destroyed in the meantime.
    if ((target = group.Get()) != nullptr) target->gameObject()->SetActive(false);
}

engine::Routine KVRStoryService::FadeCanvasGroup(engine::CanvasGroup* group, float fadeDuration,
                                                 bool isFadeIn) {
    if (group == nullptr) {
        D::Error(kCategory, "FadeCanvasGroup without a canvas group: nothing fades.", gameObject());
        co_return;
    }
    const float endAlpha = isFadeIn ? 1.0f : 0.0f;
    // A negative duration would never let the fraction reach 1: it counts as an instant fade.
    if (fadeDuration <= 0.0f) {
        group->SetAlpha(endAlpha);
        co_return;
    }
    const engine::Ref<engine::CanvasGroup> target(group);
    float fraction = 0.0f;
    while (fraction < 1.0f) {
        engine::CanvasGroup* live = target.Get();
        if (live == nullptr) co_return;  // destroyed with its scene part
        // The fade starts from a fixed end, not from the group's current alpha, so a half-visible
        // group jumps first. With a duration of 2 and frames of 0.5 seconds, a fade-in sets 0,
        // 0.25, 0.5 and 0.75, and a fade-out sets 1, 0.75, 0.5 and 0.25.
        live->SetAlpha(isFadeIn ? fraction : 1.0f - fraction);
        co_yield nullptr;
        fraction += engine::Time::deltaTime() / fadeDuration;
    }
    // The loop never writes the end value itself, since it stops once the fraction reaches or
    // passes 1.
    if (engine::CanvasGroup* live = target.Get()) live->SetAlpha(endAlpha);
}

void KVRStoryService::OnContinuePressed() {
    // Presses outside a waiting page, including a second press on the same page, change nothing
    // and post no sound.
    if (!_waitingToContinue) return;
    _waitingToContinue = false;
    _continueHasBeenPressed = true;
    AudioEventManager::PostEvent(STORYTELLER_NEXTPAGE);
}

void KVRStoryService::RegisterType(engine::TypeBuilder<KVRStoryService>& builder) {
    // The parameter names are listed in the order of each method's signature and must change with
    // it. FadeCanvasGroup is registered as well; called directly, it fades even in fast-forward.
    builder.Field("_buttonGroup", &KVRStoryService::_buttonGroup)
        .Field("_backgroundGroup", &KVRStoryService::_backgroundGroup)
        .Method("ShowStoryText", &KVRStoryService::ShowStoryText,
                {"storyText", "fadeInDuration", "fadeOutDuration", "textId"})
        .Method("UpdatePoemRect", &KVRStoryService::UpdatePoemRect,
                {"storyText1", "storyText2", "storyText3", "textId1", "textId2", "textId3"})
        .Method("UpdatePoemLine", &KVRStoryService::UpdatePoemLine, {"storyText", "textId"})
        .Method("ShowStoryContinueButton", &KVRStoryService::ShowStoryContinueButton, {"fadeInDuration"})
        .Method("HideStoryContinueButton", &KVRStoryService::HideStoryContinueButton, {"fadeOutDuration"})
        .Method("ShowStoryBackground", &KVRStoryService::ShowStoryBackground, {"fadeInDuration"})
        .Method("HideStoryBackground", &KVRStoryService::HideStoryBackground, {"fadeOutDuration"})
        .Method("FadeCanvasGroup", &KVRStoryService::FadeCanvasGroup, {"group", "fadeDuration", "isFadeIn"})
        .Method("OnContinuePressed", &KVRStoryService::OnContinuePressed);
}
