#pragma once
// AudioEventManager: the game's only way to reach the sound middleware. Components post events by
// name, set game parameters and switches, and stop sounds through it; "object" is a scene object, which
// the middleware knows under its instance id (registered with the middleware on first use).
//
// It keeps the registered objects (every target of RegisterObject or PostEvent since the list was last
// emptied, in order, without duplicates) so the reverb send can be moved and all their sounds stopped
// at once. Objects destroyed in the meantime are dropped from the list on the next walk of it and are
// never passed to the middleware. Main thread only; no locks.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "platform/audio/audio_types.h"

class AudioEventManager {
  public:
    static constexpr std::string_view kMuteAudioEvent = "MuteAudioEvent";
    static constexpr std::string_view kUnmuteAudioEvent = "UnmuteAudioEvent";
    /// The send level of the reverb bus on every registered object.
    static constexpr float kSendLevel = 1.0f;

    /// Registers the target (none: the scene audio object, with the service's miss line when there is
    /// no SceneAudio), then posts the event on it; an empty name only registers.
    static void PostEvent(std::string_view eventName, engine::GameObject* target = nullptr);
    /// Nothing for an empty name or no target; does not register the target.
    static void PostRTPC(std::string_view parameterName, float value, engine::GameObject* target);
    static void PostRTPCGlobal(std::string_view parameterName, float value);
    /// Nothing for an empty group or state, or no target; does not register the target.
    static void SetSwitch(std::string_view switchGroup, std::string_view switchState,
                          engine::GameObject* target);

    /// Adds the object when absent, then applies the current reverb send to it (none before SetSendBus).
    static void RegisterObject(engine::GameObject* object);
    /// Replaces the reverb send by one to the bus; objects registered earlier keep theirs until
    /// SwitchSendBusOnGameObjects or their next registration.
    static void SetSendBus(std::string_view busName);
    /// Applies the current reverb send to every registered object, in list order.
    static void SwitchSendBusOnGameObjects();

    /// Empties the registered list; STOPS NO SOUND (game flow calls it at each scene change).
    static void StopAudio();
    /// Stops every sound playing on the object.
    static void StopAudio(engine::GameObject* object);
    /// StopAudio(object) for every registered object, in list order; the list is kept.
    static void ForceStopAllAudioObjects();

    /// Posts "MuteAudioEvent" on the object, without registering it and without a default target.
    static void MuteAudio(engine::GameObject* object);
    /// Posts "UnmuteAudioEvent" likewise.
    static void UnmuteAudio(engine::GameObject* object);

    /// The live registered objects in list order (a fresh list, for tests and tools).
    static std::vector<engine::GameObject*> RegisteredObjects();
    /// The current reverb send; none before the first SetSendBus.
    static std::optional<platform::audio::AuxSendValue> CurrentSend();

  private:
    /// Posts straight to the middleware, registering the object with it when needed.
    static void Post(std::string_view eventName, engine::GameObject& object);
    static void ApplySend(engine::GameObject& object);
    /// Drops destroyed objects from the list, keeping the order of the rest.
    static void PruneDestroyed();
};
