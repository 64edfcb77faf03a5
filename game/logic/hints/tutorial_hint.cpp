/*
 * Update turns the request flags into at most one fade per call. hintVisible flips when a fade
 * starts, not when it ends, so it records where the text is heading.
 */
#include "game/logic/hints/tutorial_hint.h"

#include "engine/ui/text_mesh.h"
#include "game/front-end/widgets/text_fader.h"

namespace GameLogic {

TutorialHint::TutorialHint(TextFader* hintText, engine::Color activeColor, engine::Color inactiveColor)
    : _hintText(hintText), _activeColor(activeColor), _inactiveColor(inactiveColor) {
    if (hintText != nullptr && hintText->textMesh) hintText->textMesh->color = inactiveColor;
}

bool TutorialHint::FaderIdle() const {
    return _hintText && !_hintText->fading;
}

void TutorialHint::Update() {
    if (!hintCancelled && hintNeeded)
        Show();
    else
        Hide();
}

void TutorialHint::Show() {
    if (!hintNeeded || hintVisible || !FaderIdle()) return;
    hintVisible = true;
    _hintText->StartFade(_activeColor);
}

void TutorialHint::Hide() {
    // A hint still marked as needed is not faded out, even when cancelled, so hintNeeded must be
    // cleared first.
    if (hintNeeded || !hintVisible || !FaderIdle()) return;
    hintVisible = false;
    _hintText->StartFade(_inactiveColor);
}

}  // namespace GameLogic
