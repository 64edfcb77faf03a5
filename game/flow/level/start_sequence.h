#pragma once
// StartSequence: the title card every level scene opens with. The fade image clears from the title
// colour, the continue button fades in and waits; on continue the button and the title fade out, the
// menu button fades in, and the scene's post-title logic plays. World input returns at the end only
// when that logic does not take it over (a touch-input node after a post-title node, or a
// fast-forward post-title node, which turns it on itself).

#include <cstdint>

#include "engine/math/color.h"
#include "engine/reflect/enum_names.h"
#include "game/flow/level/level_sequence.h"

class StartSequence : public LevelSequence {
  public:
    enum class SequenceState : std::int32_t {
        Stopped = 0,
        TitleFadeIn = 1,
        WaitToButtonFadeIn = 2,
        ButtonFadeIn = 3,
        WaitForUserInput = 4,
        ButtonFadeOut = 5,
        WaitToTitleFadeOut = 6,
        TitleFadeOut = 7,
        WaitToMenuFadeIn = 8,
        MenuFadeIn = 9,
    };

    static constexpr const char* LEVEL_FAST_FORWARD_START_EVENT = "level_fast_forward_start";
    static constexpr const char* LEVEL_FAST_FORWARD_START_BUTTON = "level_fast_forward_button";

    /// Durations in seconds of game time; a scene may override them.
    float titleFadeInDuration = 1.0f;
    /// The fade image's colour at the start; it clears to the same colour with alpha 0.
    engine::Color32 titleFadeInColor{0, 0, 0, 255};
    float wait1Duration = 0.25f;
    float buttonFadeInDuration = 0.5f;
    float buttonFadeOutDuration = 0.5f;
    float wait2Duration = 0.25f;
    float titleFadeOutDuration = 0.5f;
    float wait3Duration = 0.25f;
    float menuFadeInDuration = 0.5f;

    void Start() override;
    void Update() override;
    /// Only while the button fades in or waits: fades the button out from where it stands and plays
    /// the scene's post-title logic.
    void OnContinuePressed();
    void SetSequenceState(SequenceState newSequenceState);
    SequenceState currentState() const { return _currentState; }

    /// Plays the scene's post-title nodes when the scene needs its post-title sequence (else posts the
    /// fast-forward button sound), then, unless one of them leads into touch input, the first
    /// fast-forward post-title node. True when the logic graph takes over world input.
    static bool PlayPostTitleNodes();
    /// Plays the first fast-forward post-title node of the scene; false when there is none.
    static bool PlayPostTitleFFNodes();

  private:
    engine::Ref<engine::CanvasGroup> _titleGroup;
    engine::Ref<engine::CanvasGroup> _buttonGroup;
    float _buttonStartAlpha = 0.0f;
    bool _isPlayPostTitleNode = false;
    SequenceState _currentState = SequenceState::Stopped;
};

template <>
struct engine::EnumNames<StartSequence::SequenceState> {
    static constexpr engine::EnumName values[] = {
        {"Stopped", 0},          {"TitleFadeIn", 1},   {"WaitToButtonFadeIn", 2}, {"ButtonFadeIn", 3},
        {"WaitForUserInput", 4}, {"ButtonFadeOut", 5}, {"WaitToTitleFadeOut", 6}, {"TitleFadeOut", 7},
        {"WaitToMenuFadeIn", 8}, {"MenuFadeIn", 9}};
};
