/*
 * Runs the title card as a state machine that moves at most one state per Update. Start gathers
 * the parts and enters the first fade; Update writes each fade's value and moves on by the clock.
 * OnContinuePressed makes the one step that time alone does not, out of the button states. It also
 * plays the post-title logic at once and keeps the answer in _isPlayPostTitleNode, which Update
 * reads at the end of the card to decide about world input. Until Start runs, the state is Stopped
 * and nothing is animated.
 */
#include "game/flow/level/start_sequence.h"

#include <typeinfo>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object_search.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/foundation/input/input_service.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/front-end/host/ui_service.h"
#include "game/logic/nodes/input_switch_nodes.h"
#include "game/logic/post_title_in_fast_forward_node.h"
#include "game/logic/post_title_node.h"
#include "game/logic/save_service.h"
#include "game/logic/sequencer_service.h"
#include "tavik-common/core/Console/d.h"

namespace {

/// A scene without a save service replayed nothing, so it plays its post-title logic like a first scene.
bool NeedsPostTitleSequence() {
    return !GameLogic::SaveService::IsValid() ||
           GameLogic::SaveService::Instance()->needsToPlayPostTitleSequence;
}

/// The sequencer that plays the post-title nodes; none after an error line.
GameLogic::SequencerService* Sequencer() {
    if (GameLogic::SequencerService::IsValid()) return GameLogic::SequencerService::Instance().Get();
    D::Error("GameFlow", "The scene has post-title nodes but no sequencer service to play them.");
    return nullptr;
}

void EnableWorldInput() {
    if (InputService::IsValid()) InputService::Instance()->Enable();
}

void EnableUIInput() {
    if (UIService* ui = UIService::Instance()) ui->EnableInput();
}

void DisableUIInput() {
    if (UIService* ui = UIService::Instance()) ui->DisableInput();
}

}  // namespace

void StartSequence::Start() {
    // The base call comes first because it fetches the menu button image and pause menu that are
    // hidden below. Missing parts must be named before ReportMissing writes its single line.
    LevelSequence::Start();
    SetSequenceState(SequenceState::TitleFadeIn);
    if (!NeedsPostTitleSequence()) AudioEventManager::PostEvent(LEVEL_FAST_FORWARD_START_EVENT);
    UIService* ui = UIService::Instance();
    _titleGroup = ui != nullptr ? ui->titleGroup : engine::Ref<engine::CanvasGroup>();
    _buttonGroup = ui != nullptr ? ui->titleButtonGroup : engine::Ref<engine::CanvasGroup>();
    if (ui != nullptr && !_titleGroup) Missing("the title group");
    if (ui != nullptr && !_buttonGroup) Missing("the title button group");
    SetAlpha(_titleGroup.Get(), 1.0f);
    SetActive(_titleGroup.Get(), true);
    SetActive(_buttonGroup.Get(), false);
    SetActive(_menuButtonImage.Get(), false);
    SetRendererAlpha(_menuButtonImage.Get(), 0.0f);
    if (engine::Transform* panel = _pauseMenu.Get()) panel->gameObject()->SetActive(false);
    _isPlayPostTitleNode = false;
    ReportMissing("The title card");
}

void StartSequence::SetSequenceState(SequenceState newSequenceState) {
    _currentState = newSequenceState;
    RestartStateClock();
}

void StartSequence::Update() {
    LevelSequence::Update();
    switch (_currentState) {
        case SequenceState::Stopped:
        case SequenceState::WaitForUserInput:
            break;
        case SequenceState::TitleFadeIn:
            if (engine::Image* fade = _fadeImage.Get()) {
                // Both ends share red, green and blue, so the blend moves alpha alone: 0.25 s into
                // the default 1 s it is about 191 of 255.
                engine::Color32 clear = titleFadeInColor;
                clear.a = 0;
                fade->color = engine::Color32::Lerp(titleFadeInColor, clear, Fraction(titleFadeInDuration));
            }
            // In the frame that leaves, Fraction is already 1, so the final value is written
            // before the image is hidden. With frames of 1/64 s and a duration of 1 s, frame 64
            // reads exactly 1 and stays; frame 65 leaves.
            if (_elapsedStateTime > titleFadeInDuration) {
                SetActive(_fadeImage.Get(), false);
                SetSequenceState(SequenceState::WaitToButtonFadeIn);
            }
            break;
        case SequenceState::WaitToButtonFadeIn:
            if (_elapsedStateTime > wait1Duration) {
                // Alpha drops to 0 in the same step that turns the group active, so it does not
                // show at an old alpha. UI input opens here, not after the fade, since a press is
                // accepted during the fade in.
                SetActive(_buttonGroup.Get(), true);
                SetAlpha(_buttonGroup.Get(), 0.0f);
                EnableUIInput();
                SetSequenceState(SequenceState::ButtonFadeIn);
            }
            break;
        case SequenceState::ButtonFadeIn:
            SetAlpha(_buttonGroup.Get(), Fraction(buttonFadeInDuration));
            if (_elapsedStateTime > buttonFadeInDuration) SetSequenceState(SequenceState::WaitForUserInput);
            break;
        case SequenceState::ButtonFadeOut:
            // Scaling from the alpha at the press avoids a jump: pressed at 0.4, the button stands
            // at 0.2 halfway through the fade.
            SetAlpha(_buttonGroup.Get(), _buttonStartAlpha * (1.0f - Fraction(buttonFadeOutDuration)));
            if (_elapsedStateTime > buttonFadeOutDuration) {
                SetActive(_buttonGroup.Get(), false);
                SetSequenceState(SequenceState::WaitToTitleFadeOut);
            }
            break;
        case SequenceState::WaitToTitleFadeOut:
            if (_elapsedStateTime > wait2Duration) SetSequenceState(SequenceState::TitleFadeOut);
            break;
        case SequenceState::TitleFadeOut:
            SetAlpha(_titleGroup.Get(), 1.0f - Fraction(titleFadeOutDuration));
            if (_elapsedStateTime > titleFadeOutDuration) {
                SetActive(_titleGroup.Get(), false);
                SetSequenceState(SequenceState::WaitToMenuFadeIn);
            }
            break;
        case SequenceState::WaitToMenuFadeIn:
            if (_elapsedStateTime > wait3Duration) {
                SetActive(_menuButtonImage.Get(), true);
                SetRendererAlpha(_menuButtonImage.Get(), 0.0f);
                SetSequenceState(SequenceState::MenuFadeIn);
            }
            break;
        case SequenceState::MenuFadeIn:
            SetRendererAlpha(_menuButtonImage.Get(), Fraction(menuFadeInDuration));
            if (_elapsedStateTime > menuFadeInDuration) {
                // The post-title logic that took over world input turns it on itself.
                if (!_isPlayPostTitleNode) EnableWorldInput();
                EnableUIInput();
                SetSequenceState(SequenceState::Stopped);
            }
            break;
    }
}

void StartSequence::OnContinuePressed() {
    // ButtonFadeOut and the later states fail this test, so a second press cannot play the
    // post-title nodes again.
    if (_currentState != SequenceState::ButtonFadeIn && _currentState != SequenceState::WaitForUserInput)
        return;
    const engine::CanvasGroup* group = _buttonGroup.Get();
    _buttonStartAlpha = group != nullptr ? group->alpha() : 0.0f;
    SetSequenceState(SequenceState::ButtonFadeOut);
    DisableUIInput();
    // The nodes start at the press, while the fades still run. The result waits for the end of
    // MenuFadeIn, a little over 2 s of game time later with the default durations.
    _isPlayPostTitleNode = PlayPostTitleNodes();
}

bool StartSequence::PlayPostTitleNodes() {
    if (NeedsPostTitleSequence()) {
        std::vector<GameLogic::PostTitleNode*> nodes;
        engine::FindObjectsOfType(nodes);
        // The sequencer is looked up only when there are nodes, so a scene without post-title
        // nodes logs no error here.
        GameLogic::SequencerService* sequencer = nodes.empty() ? nullptr : Sequencer();
        bool leadsToTouchInput = false;
        for (GameLogic::PostTitleNode* node : nodes) {
            // One touch-input child under any of the nodes is enough: with two nodes of which the
            // second has such a child, both play, the result is true and no fast-forward node
            // starts.
            if (sequencer != nullptr) sequencer->PlayFromNode(node);
            const std::vector<engine::Ref<GameLogic::Node>>* children = node->GetChildNodes();
            if (children == nullptr) continue;
            for (const engine::Ref<GameLogic::Node>& child : *children) {
                // Exactly the touch-input node: a kind derived from it does not hand input to the graph.
                const GameLogic::Node* c = child.Get();
                if (c != nullptr && typeid(*c) == typeid(GameLogic::TouchInputNode)) leadsToTouchInput = true;
            }
        }
        // Input goes to the graph only when the graph runs.
        if (leadsToTouchInput && sequencer != nullptr) return true;
    } else {
        AudioEventManager::PostEvent(LEVEL_FAST_FORWARD_START_BUTTON);
    }
    // Both branches can arrive here, so a scene that plays its post-title nodes without a
    // touch-input child also plays a fast-forward node if it has one.
    return PlayPostTitleFFNodes();
}

bool StartSequence::PlayPostTitleFFNodes() {
    std::vector<GameLogic::PostTitleInFastForwardNode*> nodes;
    engine::FindObjectsOfType(nodes);
    if (nodes.empty()) return false;
    GameLogic::SequencerService* sequencer = Sequencer();
    if (sequencer == nullptr) return false;
    sequencer->PlayFromNode(nodes.front());
    return true;
}
