/*
 * Turns per-update touch and speed readings into audio events by keeping two flags between calls,
 * so a start or stop event is posted on a change of state and not on every update.
 */
#include "game/mechanisms/drivers/older_mechanism_audio.h"

#include "game/foundation/sound/audio_event_manager.h"

void OlderMechanismAudio::UpdateInteraction(bool touchActive, std::string_view startEvent,
                                            std::string_view stopEvent, engine::GameObject* object) {
    if (!interactionActive && touchActive) {
        interactionActive = true;
        AudioEventManager::PostEvent(startEvent, object);
    } else if (interactionActive && !touchActive) {
        interactionActive = false;
        AudioEventManager::PostEvent(stopEvent, object);
    }
}

void OlderMechanismAudio::UpdateMovement(float speed, float threshold, std::string_view startEvent,
                                         std::string_view stopEvent, std::string_view speedParameter,
                                         engine::GameObject* object) {
    currentSpeed = speed;
    if (!movementActive) {
        if (speed >= threshold) {
            movementActive = true;
            AudioEventManager::PostEvent(startEvent, object);
        }
        if (!movementActive) return;
    }
    if (speed < threshold) {
        movementActive = false;
        AudioEventManager::PostEvent(stopEvent, object);
    }
    // The flag is tested again because the branch above may just have cleared it. At threshold 2,
    // a first speed of 5 sends the start event and the parameter in one call.
    if (movementActive) AudioEventManager::PostRTPC(speedParameter, speed, object);
}
