#pragma once
// KVRStoryService: the special chapter's story pages. A page is a label that fades in and then waits
// for the chapter's continue button; the continue button and the page background are canvas groups
// faded in and out around the pages. The timed operations are routines that scene logic starts by name
// (a method-call node runs them on the sequencer); under a replay (GameStart::FASTFORWARD) the page and
// the show and hide routines end in their first step and show nothing.

#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "tavik-common/core/General/service.h"

namespace engine {
class CanvasGroup;
template <class T>
class TypeBuilder;
}  // namespace engine

class GameText;

class KVRStoryService : public Service<KVRStoryService> {
  public:
    static constexpr const char* STORYTELLER_NEXTPAGE = "storyteller_mirewood_nextpage";

    /// The continue button.
    engine::Ref<engine::CanvasGroup> _buttonGroup;
    /// The page background.
    engine::Ref<engine::CanvasGroup> _backgroundGroup;

    /// Shows one page: the label takes the text id and cross-fades in over fadeInDuration seconds of
    /// game time; the routine then waits for the continue press. fadeOutDuration is not used: the page
    /// stays until the scene's logic hides it.
    engine::Routine ShowStoryText(GameText* storyText, float fadeInDuration, float fadeOutDuration,
                                  std::string textId);
    /// UpdatePoemLine for the three labels in order.
    void UpdatePoemRect(GameText* storyText1, GameText* storyText2, GameText* storyText3, std::string textId1,
                        std::string textId2, std::string textId3);
    /// The label takes the text id at once and its parent's layout is rebuilt in the same call.
    void UpdatePoemLine(GameText* storyText, std::string textId);

    /// Activates the continue button's object and fades it in.
    engine::Routine ShowStoryContinueButton(float fadeInDuration);
    /// Fades the continue button out, then deactivates its object.
    engine::Routine HideStoryContinueButton(float fadeOutDuration);
    engine::Routine ShowStoryBackground(float fadeInDuration);
    engine::Routine HideStoryBackground(float fadeOutDuration);
    /// A duration of 0 or less sets the end alpha at once; otherwise the alpha runs linearly in game time
    /// and ends exactly on 1 (fade in) or 0.
    engine::Routine FadeCanvasGroup(engine::CanvasGroup* group, float fadeDuration, bool isFadeIn);

    /// Only while a page waits: ends the wait and posts the page sound on the default sound object.
    void OnContinuePressed();

    bool waitingToContinue() const { return _waitingToContinue; }

    static void RegisterType(engine::TypeBuilder<KVRStoryService>& builder);

  private:
    engine::Routine ShowGroup(engine::Ref<engine::CanvasGroup> group, float duration, const char* operation);
    engine::Routine HideGroup(engine::Ref<engine::CanvasGroup> group, float duration, const char* operation);

    bool _waitingToContinue = false;
    bool _continueHasBeenPressed = false;
};
