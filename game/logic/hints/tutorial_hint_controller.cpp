/*
 * Runs two idle timers against the same clock and leaves the fading to two TutorialHint objects.
 * Start resolves the texts and builds both hints; Update does nothing until that has happened and
 * EnableHints has been called. The walk hint is handled first in each frame, because the first tap
 * seen there opens the mover hint and starts its timer. Both halves raise hintNeeded on a timeout,
 * let fresh input clear it, and only then update the hint, so input wins over a timeout in the
 * same frame.
 */
#include "game/logic/hints/tutorial_hint_controller.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/reflect/type_builder.h"
#include "game/foundation/services/proxy_component_reference.h"
#include "game/front-end/widgets/text_fader.h"
#include "game/logic/sensor.h"
#include "game/mechanisms/mover/mover.h"
#include "game/world/nav/nav_input.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

namespace {

TextFader* ResolveFader(const ProxyComponentReference* proxy) {
    return proxy != nullptr ? proxy->GetReferenceComponent<TextFader>() : nullptr;
}

}  // namespace

void TutorialHintController::Start() {
    _navInput = NavInput::Instance();
    _characterHintText = ResolveFader(characterHintObject.Get());
    _moverHintText = ResolveFader(moverHintObject.Get());
    // A hint whose text cannot be found stays off rather than failing every frame.
    if (!_characterHintText) D::Error("TutorialHint", "The walk hint has no text fader; it stays off", this);
    if (!_moverHintText) D::Error("TutorialHint", "The mover hint has no text fader; it stays off", this);
    // Built even when the text is null: FaderIdle is then false, so Show and Hide both return
    // without doing anything.
    _characterHint.emplace(_characterHintText.Get(), activeColor, inactiveColor);
    _moverHint.emplace(_moverHintText.Get(), activeColor, inactiveColor);
    _lastNavInputTime = _lastMoverInputTime = engine::Time::time();
}

void TutorialHintController::Update() {
    if (!_hintsEnabled || !_characterHint || !_moverHint) return;
    const float now = engine::Time::time();
    UpdateWalkHint(now);
    UpdateMoverHint(now);
}

void TutorialHintController::UpdateWalkHint(float now) {
    TutorialHint& hint = *_characterHint;
    // With the default 8 s and a last tap at 10 s, the hint is asked for once the clock passes 18
    // s.
    if (!hint.hintVisible && now > _lastNavInputTime + _characterHintTimer) hint.hintNeeded = true;
    // Without an input object the value is -1, below the stored time, so no tap is seen and the
    // timer simply runs on.
    const float lastTap = _navInput ? _navInput->lastInputTime() : -1.0f;
    if (lastTap > _lastNavInputTime) {
        _lastNavInputTime = lastTap;
        hint.hintNeeded = false;
        // The mover's idle timer starts when the player first walks.
        if (!_characterHintTriggeredAtLeastOnce) _lastMoverInputTime = lastTap;
        // Set by the first tap, whether or not the walk hint was ever shown. UpdateMoverHint
        // returns early until then.
        _characterHintTriggeredAtLeastOnce = true;
    }
    hint.Update();
}

bool TutorialHintController::MoverAngleSolved(float angle) {
    // fmod keeps the sign of the angle, so the same pose can leave 270 or -90: 630 leaves 270 and
    // -450 leaves -90. A remainder of 267 is solved; 275 is not, as the difference must be below
    // 5.
    const float remainder = std::fmod(angle, 360.0f);
    return std::abs(remainder - 270.0f) < 5.0f || std::abs(remainder + 90.0f) < 5.0f;
}

void TutorialHintController::UpdateMoverHint(float now) {
    if (!_characterHintTriggeredAtLeastOnce) return;
    TutorialHint& hint = *_moverHint;
    const Mover* watched = mover.Get();
    if (!hint.hintVisible && now > _lastMoverInputTime + _moverHintTimer && watched != nullptr &&
        !watched->IsMoving())
        hint.hintNeeded = true;
    if (watched != nullptr && watched->lastInputTime() > _lastMoverInputTime) {
        _lastMoverInputTime = watched->lastInputTime();
        hint.hintNeeded = false;
    }
    // Comes after the timeout so that a solved mover cancels a request raised in the same frame.
    // With useDisplacementSensor set but no sensor given, solved is false, and the timer and the
    // drags alone decide.
    if (!hintRegardlessOfDisplacement) {
        const bool solved = useDisplacementSensor
                                ? (moverSensor && moverSensor->AreConditionsMet())
                                : (watched != nullptr && MoverAngleSolved(watched->motionInfo.CurrentAngle));
        if (solved) hint.hintNeeded = false;
    }
    hint.Update();
}

void TutorialHintController::EnableHints() {
    _hintsEnabled = true;
    if (_characterHint) _characterHint->hintCancelled = false;
    if (_moverHint) _moverHint->hintCancelled = false;
    // Both idle periods start afresh, so time spent switched off does not bring a hint up at once.
    _lastNavInputTime = _lastMoverInputTime = engine::Time::time();
}

void TutorialHintController::DisableHints() {
    _hintsEnabled = false;
    // hintNeeded is cleared before the update because Hide refuses a needed hint. The update is
    // made here since the controller's own Update returns early from now on.
    for (std::optional<TutorialHint>* hint : {&_characterHint, &_moverHint}) {
        // Both are empty until Start has run.
        if (!*hint) continue;
        (*hint)->hintNeeded = false;
        (*hint)->Update();
        (*hint)->hintCancelled = true;
    }
}

void TutorialHintController::RegisterType(engine::TypeBuilder<TutorialHintController>& builder) {
    builder.Field("mover", &TutorialHintController::mover)
        .Field("useDisplacementSensor", &TutorialHintController::useDisplacementSensor)
        .Field("hintRegardlessOfDisplacement", &TutorialHintController::hintRegardlessOfDisplacement)
        .Field("moverSensor", &TutorialHintController::moverSensor)
        .Field("characterHintObject", &TutorialHintController::characterHintObject)
        .Field("moverHintObject", &TutorialHintController::moverHintObject)
        .Field("activeColor", &TutorialHintController::activeColor)
        .Field("inactiveColor", &TutorialHintController::inactiveColor)
        .Field("_characterHintTimer", &TutorialHintController::_characterHintTimer)
        .Field("_moverHintTimer", &TutorialHintController::_moverHintTimer)
        .Method("EnableHints", &TutorialHintController::EnableHints)
        .Method("DisableHints", &TutorialHintController::DisableHints);
}

}  // namespace GameLogic
