/*
 * Runs the story pages and their continue button as routines that yield while they fade or wait. A
 * page and the press handler meet through two flags: the page raises waitingForContinue after its
 * fade in, OnContinuePressed turns that into continuePressed, and the page consumes it. Both flags
 * belong to the service, so one page at a time may wait. Scene objects can vanish between steps,
 * so a part needed after a yield is held as a Ref and looked up again.
 */
#include "game/flow/level/storyteller_service.h"

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_renderer.h"
#include "game/flow/boot/game_start.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/foundation/text/game_text.h"
#include "game/front-end/host/ui_service.h"
#include "tavik-common/core/Console/d.h"

namespace {

constexpr const char* kCategory = "Storyteller";

/// The UI host's part, or null after an error line naming it.
template <class T>
T* HostPart(engine::Ref<T> UIService::*part, const char* name, const char* operation) {
    const UIService* ui = UIService::Instance();
    T* found = ui != nullptr ? (ui->*part).Get() : nullptr;
    if (found == nullptr)
        D::Error(kCategory,
                 std::string(operation) + ": the scene's UI host has no " + name + "; nothing is shown.");
    return found;
}

}  // namespace

// textId is taken by value because the routine outlives the call; a reference could dangle once
// the routine is suspended.
engine::Routine StorytellerService::ShowStoryText(float fadeInDuration, float fadeOutDuration,
                                                  std::string textId) {
    // Tested before the host is searched, so a replay logs no error for missing parts.
    if (GameStart::FASTFORWARD) co_return;
    GameText* label = HostPart(&UIService::storytellerText, "storyteller text", "ShowStoryText");
    engine::CanvasRenderer* page =
        HostPart(&UIService::storytellerTextCanvas, "storyteller text canvas", "ShowStoryText");
    if (label == nullptr || page == nullptr) co_return;
    engine::Ref<engine::CanvasRenderer> pageRef(page);
    label->textId = textId;
    label->RefreshTextData();
    label->UpdateDisplayText();
    page->gameObject()->SetActive(true);
    co_yield FadeCanvasRenderer(page, fadeInDuration, true);
    // Raised only after the fade in, so an earlier press is ignored; clearing continuePressed
    // drops a press left over from before.
    waitingForContinue = true;
    continuePressed = false;
    for (;;) {
        if (continuePressed) {
            continuePressed = false;
            // The raw pointer from before the yields may be stale by now; if the canvas is gone,
            // the page just ends.
            page = pageRef.Get();
            if (page == nullptr) co_return;
            co_yield FadeCanvasRenderer(page, fadeOutDuration, false);
            if ((page = pageRef.Get()) != nullptr) page->gameObject()->SetActive(false);
            co_return;
        }
        co_yield nullptr;
    }
}

engine::Routine StorytellerService::ShowStorytellerContinueButton(float fadeInDuration) {
    if (GameStart::FASTFORWARD) co_return;
    engine::CanvasGroup* group = HostPart(&UIService::storytellerButtonGroup, "storyteller button group",
                                          "ShowStorytellerContinueButton");
    if (group == nullptr) co_return;
    group->gameObject()->SetActive(true);
    co_yield FadeCanvasGroup(group, fadeInDuration, true);
}

engine::Routine StorytellerService::HideStorytellerContinueButton(float fadeOutDuration) {
    if (GameStart::FASTFORWARD) co_return;
    engine::CanvasGroup* group = HostPart(&UIService::storytellerButtonGroup, "storyteller button group",
                                          "HideStorytellerContinueButton");
    if (group == nullptr) co_return;
    engine::Ref<engine::CanvasGroup> groupRef(group);
    AudioEventManager::PostEvent(STORYTELLER_DISAPPEAR);
    co_yield FadeCanvasGroup(group, fadeOutDuration, false);
    // The fade stops short of alpha 0, so turning the object off is what finally removes the
    // button.
    if ((group = groupRef.Get()) != nullptr) group->gameObject()->SetActive(false);
}

engine::Routine StorytellerService::FadeCanvasGroup(engine::CanvasGroup* canvasGroup, float fadeDuration,
                                                    bool isFadeIn) {
    if (GameStart::FASTFORWARD || canvasGroup == nullptr) co_return;
    const engine::Ref<engine::CanvasGroup> target(canvasGroup);
    // With a duration of 0.5 s and frames of 0.125 s, a fade in writes 0, 0.25, 0.5 and 0.75; the
    // fraction then reaches 1 and the loop ends. A fade out writes 1, 0.75, 0.5 and 0.25.
    float fraction = 0.0f;
    while (fraction < 1.0f) {
        engine::CanvasGroup* group = target.Get();
        if (group == nullptr) co_return;  // destroyed with its scene part
        group->SetAlpha(isFadeIn ? fraction : 1.0f - fraction);
        co_yield nullptr;
        // A duration of 0 or less ends after its first pass.
        fraction = fadeDuration > 0.0f ? fraction + engine::Time::deltaTime() / fadeDuration : 1.0f;
    }
}

engine::Routine StorytellerService::FadeCanvasRenderer(engine::CanvasRenderer* canvasRenderer,
                                                       float fadeDuration, bool isFadeIn) {
    if (GameStart::FASTFORWARD || canvasRenderer == nullptr) co_return;
    const engine::Ref<engine::CanvasRenderer> target(canvasRenderer);
    float fraction = 0.0f;
    while (fraction < 1.0f) {
        engine::CanvasRenderer* renderer = target.Get();
        if (renderer == nullptr) co_return;  // destroyed with its scene part
        renderer->SetAlpha(isFadeIn ? fraction : 1.0f - fraction);
        co_yield nullptr;
        // The time step is read after the yield, so it belongs to the frame that resumes the
        // routine.
        fraction = fadeDuration > 0.0f ? fraction + engine::Time::deltaTime() / fadeDuration : 1.0f;
    }
}

void StorytellerService::OnContinuePressed() {
    if (!waitingForContinue) return;
    // Cleared at once, so a second press before the page resumes neither counts nor repeats the
    // sound.
    waitingForContinue = false;
    continuePressed = true;
    AudioEventManager::PostEvent(STORYTELLER_NEXTPAGE);
}

// Scene logic calls by these strings, so changing one breaks the scenes that use it. The two fade
// helpers are not registered.
void StorytellerService::RegisterType(engine::TypeBuilder<StorytellerService>& builder) {
    builder
        .Method("ShowStoryText", &StorytellerService::ShowStoryText,
                {"fadeInDuration", "fadeOutDuration", "textId"})
        .Method("ShowStorytellerContinueButton", &StorytellerService::ShowStorytellerContinueButton,
                {"fadeInDuration"})
        .Method("HideStorytellerContinueButton", &StorytellerService::HideStorytellerContinueButton,
                {"fadeOutDuration"})
        .Method("OnContinuePressed", &StorytellerService::OnContinuePressed);
}
