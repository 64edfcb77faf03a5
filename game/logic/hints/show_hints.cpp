/*
 * Runs the hint pictures as a state machine driven by one timer. SetState restarts that timer, so
 * in Update the elapsed time is always the time spent in the current state. Start records the
 * mover's first reading, and Update compares later readings with it to decide whether the mover
 * has moved. The fades are written as alpha to the two renderers' materials.
 */
#include "game/logic/hints/show_hints.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/characters/base_character_locomotion.h"
#include "game/mechanisms/mover/mover.h"

namespace GameLogic {

// Gives an angle for a rotating mover and a displacement for other motion types, so the result is
// only comparable with a baseline and tolerance of the same kind; 0 without a mover.
float ShowHints::MoverReading() const {
    if (!mover) return 0.0f;
    return mover->limits.motionType == MoverLimits::MotionType::Rotate
               ? mover->motionInfo.CurrentAngle
               : mover->motionInfo.CurrentDisplacement;
}

void ShowHints::Start() {
    _timerStartTime = engine::Time::time();
    _moverInitialDisplacementAngle = MoverReading();
    const bool rotating = mover && mover->limits.motionType == MoverLimits::MotionType::Rotate;
    // 20 applies to the angle, 0.5 to the displacement; Update needs more than this, so a
    // displacement of exactly 0.5 does not count.
    _moverDisplacementAngleTolerance = rotating ? 20.0f : 0.5f;
    SetRendererAlpha(tapHintRenderer.Get(), 0.0f);
    SetRendererAlpha(moverHintRenderer.Get(), 0.0f);
}

void ShowHints::SetState(State newState) {
    _currentState = newState;
    _timerStartTime = engine::Time::time();
}

void ShowHints::SetRendererAlpha(engine::Renderer* renderer, float alpha) {
    if (renderer == nullptr) return;
    if (engine::Material* own = renderer->material()) own->SetColor(engine::Color(1.0f, 1.0f, 1.0f, alpha));
}

void ShowHints::Update() {
    const float t = engine::Time::time() - _timerStartTime;
    // Both flags are updated in every state and are not cleared here, so moves made during the
    // initial wait count, and moving back does not undo them.
    if (character && character->isMoving()) _characterHasMoved = true;
    if (mover && std::abs(MoverReading() - _moverInitialDisplacementAngle) > _moverDisplacementAngleTolerance)
        _moverHasMoved = true;
    // With a fadeDuration of 1, 0.25 s into a state gives 0.25: alpha 0.25 while showing, 0.75
    // while hiding. The clamp holds a shown hint at full alpha while it waits for the player.
    const float in = std::clamp(t / fadeDuration, 0.0f, 1.0f);
    switch (_currentState) {
        case State::InitialWait:
            if (t > timeBeforeInitialHint) {
                if (!_characterHasMoved)
                    SetState(State::ShowWalkHint);
                else
                    SetState(_moverHasMoved ? State::Finish : State::ShowMoverHint);
            }
            break;
        case State::ShowWalkHint:
            SetRendererAlpha(tapHintRenderer.Get(), in);
            // Waits for the fade in to end even if the character has already moved, so the fade
            // out starts from full alpha.
            if (t > fadeDuration && _characterHasMoved) SetState(State::HideWalkHint);
            break;
        case State::HideWalkHint:
            SetRendererAlpha(tapHintRenderer.Get(), 1.0f - in);
            // By now the clamped fade has reached 1, so the line above has already written alpha
            // 0.
            if (t > fadeDuration) SetState(State::MiddleWait);
            break;
        case State::MiddleWait:
            if (t > timeBetweenHints) SetState(_moverHasMoved ? State::Finish : State::ShowMoverHint);
            break;
        case State::ShowMoverHint:
            SetRendererAlpha(moverHintRenderer.Get(), in);
            if (t > fadeDuration && _moverHasMoved) SetState(State::HideMoverHint);
            break;
        case State::HideMoverHint:
            SetRendererAlpha(moverHintRenderer.Get(), 1.0f - in);
            if (t > fadeDuration) SetState(State::Finish);
            break;
        case State::Finish:
            // Reached on the Update after the one that chose Finish, since the switch handles one
            // state per step.
            gameObject()->SetActive(false);
            break;
    }
}

void ShowHints::RegisterType(engine::TypeBuilder<ShowHints>& builder) {
    builder.Field("character", &ShowHints::character)
        .Field("mover", &ShowHints::mover)
        .Field("timeBeforeInitialHint", &ShowHints::timeBeforeInitialHint)
        .Field("timeBetweenHints", &ShowHints::timeBetweenHints)
        .Field("fadeDuration", &ShowHints::fadeDuration)
        .Field("tapHintRenderer", &ShowHints::tapHintRenderer)
        .Field("moverHintRenderer", &ShowHints::moverHintRenderer)
        .Field("_currentState", &ShowHints::_currentState)
        .Method("SetState", &ShowHints::SetState, {"newState"});
}

}  // namespace GameLogic
