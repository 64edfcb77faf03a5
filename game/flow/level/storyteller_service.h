#pragma once
// StorytellerService: the scene's story pages, shown on the UI host's storyteller canvas. A page fades
// in, waits for the story's continue button, then fades out. Its timed operations are routines that
// scene logic starts by name (a method-call node runs them on the sequencer); each ends in its first
// step during a replay (GameStart::FASTFORWARD), so a replayed scene shows no page.
//
// Fades add the frame's scaled time step to their fraction and stop as soon as it reaches 1, without
// applying the end value: a fade in ends just below 1, a fade out just above 0.

#include <string>

#include "engine/core/routine.h"
#include "tavik-common/core/General/service.h"

namespace engine {
class CanvasGroup;
class CanvasRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

class StorytellerService : public Service<StorytellerService> {
  public:
    static constexpr const char* STORYTELLER_DISAPPEAR = "storyteller_disappear";
    static constexpr const char* STORYTELLER_NEXTPAGE = "storyteller_nextpage";

    /// Set while a page is fully shown and waits for the player's press.
    bool waitingForContinue = false;
    /// Set by the press a waiting page takes; the page clears it when it starts to fade out.
    bool continuePressed = false;

    /// Shows one page: the label takes the text id in the current language, the page canvas fades in,
    /// waits for continue, fades out and hides.
    engine::Routine ShowStoryText(float fadeInDuration, float fadeOutDuration, std::string textId);
    /// Shows the story's continue button and fades it in.
    engine::Routine ShowStorytellerContinueButton(float fadeInDuration);
    /// Posts the disappear sound, fades the continue button out and hides it.
    engine::Routine HideStorytellerContinueButton(float fadeOutDuration);
    engine::Routine FadeCanvasGroup(engine::CanvasGroup* canvasGroup, float fadeDuration, bool isFadeIn);
    engine::Routine FadeCanvasRenderer(engine::CanvasRenderer* canvasRenderer, float fadeDuration,
                                       bool isFadeIn);

    /// Only while a page waits: ends the wait, marks the press and posts the page-turn sound.
    void OnContinuePressed();

    static void RegisterType(engine::TypeBuilder<StorytellerService>& builder);
};
