/*
 * Runs the end card as a timed state machine. Start takes the fade image, menu parts and input
 * lock from LevelSequence, adds the card's own groups, hides them and enters MenuFadeOut. Update
 * then refreshes the state clock every frame, sets the alpha that belongs to the current state and
 * moves on once its duration has passed. WaitForUserInput has no timer and is left through
 * OnContinuePressed. When the last fade is over, GameFlowService is asked to end the scene. A part
 * that was not found is an empty reference and is passed over without changing the timing.
 */
#include "game/flow/level/end_sequence.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/flow/level/game_flow_service.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/front-end/host/pause_menu_controller.h"
#include "game/front-end/host/ui_service.h"
#include "game/logic/bookmark.h"
#include "game/logic/sequencer_service.h"
#include "tavik-common/core/Console/d.h"

// The base Start has to come first: it empties the list of missing parts, fills the menu and fade
// references used below and disables UI input. Called later, it would undo EnableInput and wipe
// the parts already noted here.
void EndSequence::Start() {
    LevelSequence::Start();
    SetSequenceState(SequenceState::MenuFadeOut);
    // World input stays locked to the end of the scene; the card's button needs UI input.
    UIService* ui = UIService::Instance();
    if (ui != nullptr) ui->EnableInput();
    _endGroup = ui != nullptr ? ui->endGroup : engine::Ref<engine::CanvasGroup>();
    _buttonGroup = ui != nullptr ? ui->endButtonGroup : engine::Ref<engine::CanvasGroup>();
    // Parts of the host are named only when the host exists; without it the base Start has already
    // noted "the UI host", and one cause gives one entry.
    if (ui != nullptr && !_endGroup) Missing("the end group");
    if (ui != nullptr && !_buttonGroup) Missing("the end button group");
    SetActive(_endGroup.Get(), false);
    SetActive(_buttonGroup.Get(), false);
    if (engine::Button* button = _menuButton.Get()) button->SetInteractable(false);
    if (engine::Transform* panel = _pauseMenu.Get()) panel->gameObject()->SetActive(false);
    PauseMenuController* menu = PauseMenuController::Instance();
    _quitDialogGroup = menu != nullptr ? menu->quitDialogCanvasGroup : engine::Ref<engine::CanvasGroup>();
    _quitPanel = menu != nullptr ? menu->quitGamePanel : engine::Ref<engine::Transform>();
    if (menu != nullptr && !_quitDialogGroup) Missing("the quit dialogue's canvas group");
    if (menu != nullptr && !_quitPanel) Missing("the quit panel");
    // The dialogue stops taking presses at once, although it stays visible until its fade is over.
    if (engine::CanvasGroup* dialog = _quitDialogGroup.Get()) dialog->SetInteractable(false);
    // Reported last, so that one error line names the parts noted by the base Start and by this
    // one.
    ReportMissing("The end card");
}

// Time in the new state counts from this moment. Any overshoot is dropped: leaving a 0.5 s state
// at 0.52 s does not shorten the next one by 0.02 s.
void EndSequence::SetSequenceState(SequenceState newSequenceState) {
    _currentState = newSequenceState;
    RestartStateClock();
}

// Takes at most one state change per call. With the default durations a press is accepted after
// about 0.5 + 0.25 + 1.0 + 0.25 + 0.5 = 2.5 s, and the scene ends about 0.5 + 0.25 + 1.0 = 1.75 s
// after the press, plus the frame overshoot of each state.
void EndSequence::Update() {
    LevelSequence::Update();
    switch (_currentState) {
        case SequenceState::Stopped:
        case SequenceState::WaitForUserInput:
            break;
        case SequenceState::MenuFadeOut: {
            // Falls from 1 to 0: at 0.2 s of 0.5 s the fraction is 0.4 and the alpha 0.6.
            const float alpha = 1.0f - Fraction(menuFadeOutDuration);
            SetRendererAlpha(_menuButtonImage.Get(), alpha);
            SetAlpha(_quitDialogGroup.Get(), alpha);
            // The comparison is strict, so a duration of 0 shows the final alpha at once but still
            // holds the state until the clock has moved past its start.
            if (_elapsedStateTime > menuFadeOutDuration) {
                SetActive(_menuButtonImage.Get(), false);
                if (engine::Transform* panel = _quitPanel.Get()) panel->gameObject()->SetActive(false);
                SetSequenceState(SequenceState::WaitToTitleFadeIn);
            }
            break;
        }
        case SequenceState::WaitToTitleFadeIn:
            if (_elapsedStateTime > waitToTitleFadeInDuration) {
                SetActive(_endGroup.Get(), true);
                // Set together with the activation, so the title does not show at an earlier alpha
                // before the first fade step.
                SetAlpha(_endGroup.Get(), 0.0f);
                SetSequenceState(SequenceState::TitleFadeIn);
            }
            break;
        case SequenceState::TitleFadeIn:
            SetAlpha(_endGroup.Get(), Fraction(titleFadeInDuration));
            if (_elapsedStateTime > titleFadeInDuration) SetSequenceState(SequenceState::WaitToButtonFadeIn);
            break;
        case SequenceState::WaitToButtonFadeIn:
            if (_elapsedStateTime > waitToButtonFadeInDuration) {
                SetActive(_buttonGroup.Get(), true);
                SetAlpha(_buttonGroup.Get(), 0.0f);
                SetSequenceState(SequenceState::ButtonFadeIn);
                AudioEventManager::PostEvent(UI_CONTINUE_BUTTON_APPEARS);
            }
            break;
        case SequenceState::ButtonFadeIn:
            SetAlpha(_buttonGroup.Get(), Fraction(buttonFadeInDuration));
            if (_elapsedStateTime > buttonFadeInDuration) {
                // UI input has been on since Start, yet a press before this point does nothing,
                // because OnContinuePressed looks at the state.
                if (UIService* ui = UIService::Instance()) ui->EnableInput();
                SetSequenceState(SequenceState::WaitForUserInput);
            }
            break;
        case SequenceState::ButtonFadeOut:
            SetAlpha(_buttonGroup.Get(), 1.0f - Fraction(buttonFadeOutDuration));
            if (_elapsedStateTime > buttonFadeOutDuration) {
                SetActive(_buttonGroup.Get(), false);
                SetSequenceState(SequenceState::WaitToTitleFadeOut);
            }
            break;
        case SequenceState::WaitToTitleFadeOut:
            if (_elapsedStateTime > waitToTitleFadeOutDuration) {
                SetActive(_fadeImage.Get(), true);
                // The image may still hold a colour from earlier use; it is made transparent here
                // because the first fade step comes only with the next Update.
                if (engine::Image* fade = _fadeImage.Get())
                    fade->color = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
                SetSequenceState(SequenceState::TitleFadeOut);
            }
            break;
        case SequenceState::TitleFadeOut:
            if (engine::Image* fade = _fadeImage.Get()) {
                // Both ends of the blend share the same red, green and blue, so only the alpha
                // rises and the tint stays constant.
                engine::Color32 clear = titleFadeOutColor;
                clear.a = 0;
                fade->color = engine::Color32::Lerp(clear, titleFadeOutColor, Fraction(titleFadeOutDuration));
            }
            if (_elapsedStateTime > titleFadeOutDuration) {
                // The state is left before the scene is ended, so further Updates of this card do
                // not ask for the end a second time.
                SetSequenceState(SequenceState::Stopped);
                if (engine::Ref<GameFlowService> flow = GameFlowService::Instance())
                    flow->EndCurrentScene();
                else
                    D::Error("GameFlow",
                             "The end card has faded out but the scene has no game flow service to end it.");
            }
            break;
    }
}

void EndSequence::OnContinuePressed() {
    // The first accepted press moves on to ButtonFadeOut, so a repeated press returns here and the
    // bookmark and the sound are started once per card.
    if (_currentState != SequenceState::WaitForUserInput) return;
    if (UIService* ui = UIService::Instance()) ui->DisableInput();
    SetSequenceState(SequenceState::ButtonFadeOut);
    // No bookmark is a normal setup and stays silent; a bookmark without a sequencer is logged,
    // and the card carries on either way.
    if (GameLogic::Bookmark* bookmark = postButtonPressBookmark.Get()) {
        if (GameLogic::SequencerService::IsValid())
            GameLogic::SequencerService::Instance()->PlayFromBookmark(bookmark);
        else
            D::Error("GameFlow", "The end card's bookmark cannot play: the scene has no sequencer service.");
    }
    AudioEventManager::PostEvent(UI_CONTINUE_BUTTON_PRESS);
}
