/*
 * Advances a small state machine by scaled frame time, with particles held as mere counters. Play,
 * Stop and Pause set the state, and Update moves only a playing system. A looping one wraps _time,
 * while a one-shot runs to its duration, then counts _sinceEmissionEnded up to startLifetime and
 * calls Finish.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/detail/enabled_registry.h"

namespace engine {
namespace {
detail::EnabledRegistry<ParticleSystem>& Registry() {
    static detail::EnabledRegistry<ParticleSystem> registry;
    return registry;
}
}  // namespace

ParticleSystem::ParticleSystem() {
    Registry().Add(this);
}

ParticleSystem::~ParticleSystem() {
    Registry().Remove(this);
}

std::span<const Ref<ParticleSystem>> ParticleSystem::all() {
    Registry().Prune();
    return Registry().items();
}

template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F f) {
    if (!withChildren || gameObject() == nullptr) {
        f(*this);
        return;
    }
    // Includes this one first; inactive children are state too and follow their parent.
    for (ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) {
        // Only a stopped system starts over. A paused one resumes at the _time it held.
        if (s._state == State::Stopped) {
            s._time = 0.0f;
            s._sinceEmissionEnded = 0.0f;
        }
        s._state = State::Playing;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
    ForEachSystem(withChildren, [stopBehavior](ParticleSystem& s) {
        s._state = State::Stopped;
        if (stopBehavior == ParticleSystemStopBehavior::StopEmittingAndClear) s._particleCount = 0;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) {
        if (s._state == State::Playing) s._state = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) { s._particleCount = 0; });
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    _emittedCount += count;
    // With 990 alive, a limit of 1000 and count 20, the live count becomes 1000 while
    // _emittedCount has grown by 20. A negative limit acts as 0.
    _particleCount = std::min(std::max(0, main.maxParticles), _particleCount + count);
}

bool ParticleSystem::isEmitting() const {
    return _state == State::Playing && emission.enabled && (main.loop || _time < main.duration);
}

void ParticleSystem::SimulateFinished() {
    if (main.loop) {
        Log::Warning("ParticleSystem::SimulateFinished: a looping system never finishes; nothing changed",
                     this);
        return;
    }
    Finish();
}

void ParticleSystem::Finish() {
    _state = State::Stopped;
    _time = main.duration;
    _particleCount = 0;
}

void ParticleSystem::Awake() {
    // Children are left out because each system's own Awake reads its own playOnAwake.
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::Update() {
    if (_state != State::Playing) return;
    float dt = Time::deltaTime() * main.simulationSpeed;
    if (main.loop) {
        _time += dt;
        // At duration 5, a _time of 5.2 wraps to 0.2, keeping the overshoot. A zero duration is
        // skipped, as fmod by zero gives NaN.
        if (main.duration > 0.0f) _time = std::fmod(_time, main.duration);
        return;
    }
    if (_time < main.duration) {
        // The overshoot is dropped here, so the lifetime count starts with the next update.
        _time = std::min(main.duration, _time + dt);
        return;
    }
    _sinceEmissionEnded += dt;
    if (_sinceEmissionEnded >= main.startLifetime) Finish();
}

}  // namespace engine
