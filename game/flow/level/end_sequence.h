#pragma once
// EndSequence: the end card the last scene of a level closes with. The pause menu's button and quit
// dialogue fade out, the end title and its continue button fade in and wait; on continue the button
// fades out, the optional bookmark plays, the screen fades to the end colour and the scene ends
// through the game flow service.

#include <cstdint>

#include "engine/math/color.h"
#include "engine/reflect/enum_names.h"
#include "game/flow/level/level_sequence.h"

namespace GameLogic {
class Bookmark;
}  // namespace GameLogic

class EndSequence : public LevelSequence {
  public:
    enum class SequenceState : std::int32_t {
        Stopped = 0,
        MenuFadeOut = 1,
        WaitToTitleFadeIn = 2,
        TitleFadeIn = 3,
        WaitToButtonFadeIn = 4,
        ButtonFadeIn = 5,
        WaitForUserInput = 6,
        ButtonFadeOut = 7,
        WaitToTitleFadeOut = 8,
        TitleFadeOut = 9,
    };

    static constexpr const char* UI_CONTINUE_BUTTON_APPEARS = "ui_continue_button_appears";
    static constexpr const char* UI_CONTINUE_BUTTON_PRESS = "ui_continue_button_press";

    /// Durations in seconds of game time; a scene may override them.
    float menuFadeOutDuration = 0.5f;
    float waitToTitleFadeInDuration = 0.25f;
    float titleFadeInDuration = 1.0f;
    float waitToButtonFadeInDuration = 0.25f;
    float buttonFadeInDuration = 0.5f;
    float buttonFadeOutDuration = 0.5f;
    float waitToTitleFadeOutDuration = 0.25f;
    float titleFadeOutDuration = 1.0f;
    /// The screen fades from this colour at alpha 0 to this colour before the scene ends.
    engine::Color32 titleFadeOutColor{0, 0, 0, 255};
    /// Played when continue is accepted; may be none.
    engine::Ref<GameLogic::Bookmark> postButtonPressBookmark;

    void Start() override;
    void Update() override;
    /// Only while the card waits for the player: fades the button out, plays the bookmark and posts the
    /// press sound.
    void OnContinuePressed();
    void SetSequenceState(SequenceState newSequenceState);
    SequenceState currentState() const { return _currentState; }

  private:
    engine::Ref<engine::CanvasGroup> _endGroup;
    engine::Ref<engine::CanvasGroup> _buttonGroup;
    /// The pause menu's quit dialogue and panel, faded out and hidden with the menu button.
    engine::Ref<engine::CanvasGroup> _quitDialogGroup;
    engine::Ref<engine::Transform> _quitPanel;
    SequenceState _currentState = SequenceState::Stopped;
};

template <>
struct engine::EnumNames<EndSequence::SequenceState> {
    static constexpr engine::EnumName values[] = {
        {"Stopped", 0},          {"MenuFadeOut", 1},        {"WaitToTitleFadeIn", 2},
        {"TitleFadeIn", 3},      {"WaitToButtonFadeIn", 4}, {"ButtonFadeIn", 5},
        {"WaitForUserInput", 6}, {"ButtonFadeOut", 7},      {"WaitToTitleFadeOut", 8},
        {"TitleFadeOut", 9}};
};
