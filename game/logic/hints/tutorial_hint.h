#pragma once
// TutorialHint: one hint text of the tutorial levels, faded in while the controller wants it and out
// once the player has done what it shows. A show or hide that finds its fader still fading is skipped
// and tried again at the next update; a cancelled hint only hides.

#include "engine/core/object.h"
#include "engine/math/color.h"

class TextFader;

namespace GameLogic {

class TutorialHint {
  public:
    /// Sets the text to the inactive colour at once.
    TutorialHint(TextFader* hintText, engine::Color activeColor, engine::Color inactiveColor);

    bool hintVisible = false;
    bool hintNeeded = false;
    bool hintCancelled = false;

    void Update();
    void Show();
    void Hide();

  private:
    bool FaderIdle() const;

    engine::Ref<TextFader> _hintText;
    engine::Color _activeColor;
    engine::Color _inactiveColor;
};

}  // namespace GameLogic
