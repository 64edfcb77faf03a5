/*
 * Keeps an open or closed state for the handles and, when the driver's state calls for the other
 * one, plays a single clip forwards or backwards and posts the matching sound. UpdateVisuals does
 * the switching, while LateUpdate counts the frames that decide whether the sound may be heard.
 * Start resets that count and only reports a missing player or clip, since UpdateVisuals looks
 * both up on each call.
 */
#include "game/mechanisms/drivers/handle_controller.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_state.h"
#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/mechanisms/drivers/older_drivers_constants.h"
#include "tavik-common/core/Console/d.h"

void HandleController::Start() {
    _frameCount = 0;
    const engine::Animation* player = handleAnimation.Get();
    if (player == nullptr)
        D::Error("HandleController", gameObject()->name,
                 "has no handleAnimation; its handles change state without moving.", this);
    else if (player->GetState(_animationName) == nullptr)
        D::Error("HandleController", gameObject()->name, "has no clip state", _animationName,
                 "in its handleAnimation; its handles change state without moving.", this);
}

void HandleController::LateUpdate() {
    // Stops at kHandleFrameCountLimit + 1, which must stay above kHandleSilentFrames or no sound
    // would ever be posted.
    if (_frameCount <= kHandleFrameCountLimit) ++_frameCount;
}

void HandleController::UpdateVisuals(bool driverDisabled) {
    engine::Animation* player = handleAnimation.Get();
    engine::AnimationState* state = player != nullptr ? player->GetState(_animationName) : nullptr;
    const std::string* sound = nullptr;
    if (driverDisabled && _handlesOpen) {
        // Flipped even without a clip state, so repeated calls with the same argument fall through
        // to the return below.
        _handlesOpen = false;
        // Forwards from wherever an expansion left it.
        if (state != nullptr) state->speed = 1.0f;
        sound = &retractAudioEvent;
    } else if (!driverDisabled && !_handlesOpen) {
        _handlesOpen = true;
        if (state != nullptr) {
            state->speed = -1.0f;
            // Backwards play has to start at the end; from time 0 there would be nothing left to
            // play.
            state->time = state->length();
        }
        sound = &expandAudioEvent;
    } else {
        return;
    }
    if (state != nullptr) player->Play(_animationName);
    // With a silent count of 1, sounds start once LateUpdate has run twice.
    if (_frameCount > kHandleSilentFrames) AudioEventManager::PostEvent(*sound, gameObject());
}

void HandleController::RegisterType(engine::TypeBuilder<HandleController>& builder) {
    builder.Field("handleAnimation", &HandleController::handleAnimation)
        .Field("expandAudioEvent", &HandleController::expandAudioEvent)
        .Field("retractAudioEvent", &HandleController::retractAudioEvent)
        .Method("UpdateVisuals", &HandleController::UpdateVisuals, {"driverDisabled"});
}
