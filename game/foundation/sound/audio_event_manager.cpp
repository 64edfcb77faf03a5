/*
 * Passes sound calls by name to the sound engine and remembers which objects have had events
 * posted on them, so that a change of send bus or a general stop can reach them. PostEvent and
 * RegisterObject add to that list; the parameter, switch and mute calls only make the object known
 * to the middleware. The chosen send is stored once and applied to an object when it is
 * registered, or to the whole list by SwitchSendBusOnGameObjects. Destroyed objects are removed
 * whenever the list is about to be extended or walked for a change.
 */
#include "game/foundation/sound/audio_event_manager.h"

#include <algorithm>
#include <array>

#include "engine/core/engine.h"
#include "game/foundation/sound/scene_audio.h"
#include "platform/audio/sound_engine.h"

namespace {

using platform::audio::AuxSendValue;
using platform::audio::SoundEngine;

// The list holds Refs, which read null after destruction, in order of registration and without
// duplicates. The send is empty until SetSendBus is called.
struct State {
    std::vector<engine::Ref<engine::GameObject>> registered;
    std::optional<AuxSendValue> send;
};

State& S() {
    static State state = [] {
        // Placed in the initialiser so that the hook is added only once. It runs at a later engine
        // reset, when the state already exists, and puts back an empty list and no send.
        engine::Engine::AddResetHook([] { S() = State{}; });
        return State{};
    }();
    return state;
}

/// The middleware refuses objects it does not know; the facade makes each target known on first use.
/// False, calling nothing, for a destroyed object.
bool KnownToMiddleware(const engine::GameObject& object) {
    if (!object.IsAlive()) return false;
    SoundEngine& middleware = SoundEngine::Get();
    // Registers only an object that is not yet known; if the middleware refuses it, the caller
    // gets false and must send nothing.
    return middleware.IsRegistered(object.GetInstanceID()) || middleware.RegisterGameObject(object);
}

}  // namespace

void AudioEventManager::PostEvent(std::string_view eventName, engine::GameObject* target) {
    if (target == nullptr) {
        // An event without a target plays on the scene's audio object; without one it is dropped
        // silently.
        const engine::Ref<SceneAudio> sceneAudio = SceneAudio::Instance();
        if (!sceneAudio) return;
        target = sceneAudio->gameObject();
    }
    // Comes before the name check, so an empty name still registers the target, and before the
    // post, so the send is in place when the sound starts.
    RegisterObject(target);
    if (eventName.empty()) return;
    Post(eventName, *target);
}

void AudioEventManager::PostRTPC(std::string_view parameterName, float value, engine::GameObject* target) {
    // KnownToMiddleware stands last because it may register the object; a call with a missing name
    // or target leaves nothing behind.
    if (parameterName.empty() || target == nullptr || !KnownToMiddleware(*target)) return;
    SoundEngine::Get().SetRTPCValue(parameterName, value, target->GetInstanceID());
}

void AudioEventManager::PostRTPCGlobal(std::string_view parameterName, float value) {
    if (parameterName.empty()) return;
    SoundEngine::Get().SetRTPCValueGlobal(parameterName, value);
}

void AudioEventManager::SetSwitch(std::string_view switchGroup, std::string_view switchState,
                                  engine::GameObject* target) {
    if (switchGroup.empty() || switchState.empty() || target == nullptr || !KnownToMiddleware(*target))
        return;
    SoundEngine::Get().SetSwitch(switchGroup, switchState, target->GetInstanceID());
}

void AudioEventManager::RegisterObject(engine::GameObject* object) {
    if (object == nullptr || !object->IsAlive()) return;
    State& s = S();
    const engine::Ref<engine::GameObject> ref(object);
    PruneDestroyed();
    // A second registration adds no entry, yet the send below is applied again, which brings the
    // object up to the current bus.
    if (std::none_of(s.registered.begin(), s.registered.end(),
                     [&](const auto& entry) { return entry.SameAs(ref); }))
        s.registered.push_back(ref);
    ApplySend(*object);
}

void AudioEventManager::SetSendBus(std::string_view busName) {
    // Only stores the choice. Objects already listed keep their former send until
    // SwitchSendBusOnGameObjects runs or they are registered again.
    S().send = AuxSendValue{SoundEngine::GetIDFromString(busName), kSendLevel};
}

void AudioEventManager::SwitchSendBusOnGameObjects() {
    PruneDestroyed();
    // Index walk: the middleware may log, but nothing it calls can change the list.
    for (std::size_t i = 0; i < S().registered.size(); ++i)
        if (engine::GameObject* object = S().registered[i].Get()) ApplySend(*object);
}

void AudioEventManager::StopAudio() {
    // Forgets the listed objects without a call to the middleware, and the stored send stays.
    // Until they are registered again, bus switches and ForceStopAllAudioObjects do not reach
    // them.
    S().registered.clear();
}

void AudioEventManager::StopAudio(engine::GameObject* object) {
    // Nothing plays on an object the middleware has never seen, so there is nothing to register it for.
    if (object == nullptr || !object->IsAlive() || !SoundEngine::Get().IsRegistered(object->GetInstanceID()))
        return;
    SoundEngine::Get().StopAll(object->GetInstanceID());
}

// Stops the listed objects one by one and keeps them in the list. An object that only had a
// parameter, switch or mute call is not listed and is not reached.
void AudioEventManager::ForceStopAllAudioObjects() {
    PruneDestroyed();
    for (std::size_t i = 0; i < S().registered.size(); ++i)
        if (engine::GameObject* object = S().registered[i].Get()) StopAudio(object);
}

// Goes straight to Post: the object does not join the list, and null does nothing instead of
// falling back to the scene's audio object.
void AudioEventManager::MuteAudio(engine::GameObject* object) {
    if (object != nullptr) Post(kMuteAudioEvent, *object);
}

void AudioEventManager::UnmuteAudio(engine::GameObject* object) {
    if (object != nullptr) Post(kUnmuteAudioEvent, *object);
}

std::vector<engine::GameObject*> AudioEventManager::RegisteredObjects() {
    std::vector<engine::GameObject*> live;
    // Dead entries are skipped but not removed, so reading the list does not change it. The raw
    // pointers are good only while their objects live.
    for (const auto& entry : S().registered)
        if (engine::GameObject* object = entry.Get()) live.push_back(object);
    return live;
}

std::optional<platform::audio::AuxSendValue> AudioEventManager::CurrentSend() {
    return S().send;
}

// The common last step for events; for a destroyed object or one the middleware refuses, nothing
// is posted.
void AudioEventManager::Post(std::string_view eventName, engine::GameObject& object) {
    if (!KnownToMiddleware(object)) return;
    SoundEngine::Get().PostEvent(eventName, object.GetInstanceID());
}

void AudioEventManager::ApplySend(engine::GameObject& object) {
    const std::optional<AuxSendValue>& send = S().send;
    // Until a bus has been chosen this returns before the object is made known to the middleware.
    if (!send || !KnownToMiddleware(object)) return;
    const std::array<AuxSendValue, 1> sends{*send};
    SoundEngine::Get().SetGameObjectAuxSendValues(object.GetInstanceID(), sends);
}

void AudioEventManager::PruneDestroyed() {
    auto& list = S().registered;
    // remove_if keeps the order of the live entries, and so the order in which later walks reach
    // them.
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& entry) { return !entry; }),
               list.end());
}
