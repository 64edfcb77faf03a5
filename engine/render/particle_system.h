#pragma once
// ParticleSystem: particles as state, not as pixels: playing, emitting, how many particles live and
// how many were emitted. A looping system plays until stopped; a non-looping one stops emitting after
// its duration and finishes (is no longer playing, holds no particles) once the last particles'
// lifetime has run out as well.
//
// Play, Stop and Clear act on the systems below the object too unless told otherwise. Play on
// awake happens at set-up.
//
// Drawing (DrawList): a system that is alive shows as camera-facing quads of startSize world units
// in its start colour, blended. Emission by rate is not simulated, so the quads are a fixed pattern:
// the live particles, or kShownWhileAlive of them when none were emitted, spread evenly on a ring in
// the view plane around the system's position, its radius startSpeed times the seconds into the
// cycle. A stopped system without particles draws nothing.

#include <span>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"

namespace engine {

/// Numbers as data stores them.
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

class ParticleSystem;

struct ParticleMainModule {
    /// Seconds one cycle lasts.
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    /// Seconds each particle lives.
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white;
    /// Emission stops adding particles at this count.
    int maxParticles = 1000;
    float simulationSpeed = 1.0f;
};

struct ParticleEmissionModule {
    bool enabled = true;
    /// Particles per second, kept for the game to read; emission by rate is not simulated.
    float rateOverTime = 10.0f;
};

struct ParticleSubEmittersModule {
    bool enabled = false;
    std::vector<Ref<ParticleSystem>> systems;
    int subEmittersCount() const { return static_cast<int>(systems.size()); }
};

class ParticleSystem final : public Behaviour {
  public:
    /// Quads drawn for a system that is alive but holds no emitted particles.
    static constexpr int kShownWhileAlive = 8;
    /// At most this many quads are drawn per system, however many particles live.
    static constexpr int kMaxDrawn = 256;

    ParticleSystem();
    ~ParticleSystem() override;

    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleSubEmittersModule subEmitters;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    /// Removes the live particles; playing goes on.
    void Clear(bool withChildren = true);
    /// Adds particles now, up to maxParticles alive; the count emitted so far grows by all of them.
    void Emit(int count);

    bool isPlaying() const { return _state == State::Playing; }
    bool isPaused() const { return _state == State::Paused; }
    bool isStopped() const { return _state == State::Stopped; }
    /// Playing and still inside its duration (or looping).
    bool isEmitting() const;
    /// Playing, paused, or holding live particles.
    bool IsAlive() const { return _state != State::Stopped || _particleCount > 0; }
    int particleCount() const { return _particleCount; }
    /// Every particle Emit added since the component was made.
    int emittedCount() const { return _emittedCount; }
    /// Seconds into the current cycle.
    float time() const { return _time; }

    /// For tests: a non-looping system ends now, as if its duration and lifetimes had run out.
    /// A looping system never ends, so it logs a warning and changes nothing.
    void SimulateFinished();

    void Awake() override;
    void Update() override;

    /// Every live particle system, in creation order.
    static std::span<const Ref<ParticleSystem>> all();

  private:
    enum class State { Stopped, Playing, Paused };
    template <class F>
    void ForEachSystem(bool withChildren, F f);
    void Finish();

    State _state = State::Stopped;
    float _time = 0.0f;
    /// Seconds since emission ended, for the last particles' lifetime.
    float _sinceEmissionEnded = 0.0f;
    int _particleCount = 0;
    int _emittedCount = 0;
};

}  // namespace engine
