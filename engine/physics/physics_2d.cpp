/*
 * Keeps gravity, the installation flags and the list of enabled bodies as process-wide state and
 * ties them to the engine's frame. Install() adds a phase hook that runs Simulate(), which hands
 * the step and the current gravity to each listed body's Integrate().
 */
#include "engine/physics/physics_2d.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/physics/detail/enabled_registry.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {
namespace {

struct State {
    Vector2 gravity = Physics2D::kDefaultGravity;
    bool installed = false;
    // Separate from installed because it must stay set across a reset; clearing it would add
    // another reset hook on the next Install().
    bool resetHookAdded = false;
};

State& S() {
    static State s;
    return s;
}

detail::EnabledRegistry<Rigidbody2D>& Bodies() {
    static detail::EnabledRegistry<Rigidbody2D> registry;
    return registry;
}

}  // namespace

Vector2 Physics2D::gravity() {
    return S().gravity;
}
void Physics2D::SetGravity(const Vector2& value) {
    S().gravity = value;
}

void Physics2D::Install() {
    auto& s = S();
    if (!s.resetHookAdded) {
        // Reset hooks outlive resets, phase hooks do not: forget the phase hook with them.
        Engine::AddResetHook([] {
            S().installed = false;
            S().gravity = kDefaultGravity;
        });
        s.resetHookAdded = true;
    }
    // Makes repeated calls harmless, so every body can call this on waking. A second phase hook
    // would step the bodies twice per fixed step.
    if (s.installed) return;
    Engine::AddPhaseHook(EnginePhase::AfterFixedStep, [] { Simulate(Time::fixedDeltaTime()); });
    s.installed = true;
}

bool Physics2D::installed() {
    return S().installed;
}

void Physics2D::Simulate(float step) {
    const Vector2 g = S().gravity;
    Bodies().ForEach([&](Rigidbody2D& body) { body.Integrate(step, g); });
}

void Physics2D::AddBody(Rigidbody2D* body) {
    Bodies().Add(body);
}
void Physics2D::RemoveBody(Rigidbody2D* body) {
    Bodies().Remove(body);
}

}  // namespace engine
