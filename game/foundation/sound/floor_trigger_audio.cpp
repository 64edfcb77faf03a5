/*
 * Turns a polled state into sounds: LateUpdate compares the trigger with the last state handled
 * and posts on a difference. Start and ForceSyncWithTrigger copy the state without posting, which
 * is what keeps them silent.
 */
#include "game/foundation/sound/floor_trigger_audio.h"

#include "engine/core/game_object.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "tavik-common/core/Console/d.h"

namespace {

// PostEvent would still register the object for an empty name, so the name is tested here first.
void Post(const std::string& eventName, engine::GameObject* object) {
    if (!eventName.empty()) AudioEventManager::PostEvent(eventName, object);
}

}  // namespace

void FloorTriggerAudio::Start() {
    _trigger = gameObject()->GetComponent<GameLogic::Trigger>();
    if (!_trigger) {
        D::Error("Audio", "FloorTriggerAudio needs a Trigger on its object: it stays silent", gameObject());
        return;
    }
    _triggerActive = _trigger->triggered;
    AudioEventManager::RegisterObject(gameObject());
}

void FloorTriggerAudio::LateUpdate() {
    GameLogic::Trigger* trigger = _trigger.Get();
    if (trigger == nullptr) return;
    // A trigger that goes on and off again between two calls shows no difference, so neither event
    // is posted.
    if (trigger->triggered && !_triggerActive) {
        _triggerActive = true;
        Post(onEvent, gameObject());
    } else if (!trigger->triggered && _triggerActive) {
        _triggerActive = false;
        Post(offEvent, gameObject());
    }
}

void FloorTriggerAudio::ForceSyncWithTrigger() {
    if (GameLogic::Trigger* trigger = _trigger.Get()) _triggerActive = trigger->triggered;
}
