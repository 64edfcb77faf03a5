#include "engine/animation/animation_phase.h"

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/physics/detail/enabled_registry.h"

namespace engine {
namespace {

struct State {
    bool installed = false;
    bool resetHookAdded = false;
    bool running = false;
    // Callbacks may enable or disable animators while the phase walks them, so it walks a copy; the
    // copies keep their capacity, which keeps steady frames allocation-free.
    std::vector<Ref<Animator>> animatorScratch;
    std::vector<Ref<Animation>> playerScratch;
};

State& S() {
    static State s;
    return s;
}

detail::EnabledRegistry<Animator>& Animators() {
    static detail::EnabledRegistry<Animator> registry;
    return registry;
}

detail::EnabledRegistry<Animation>& Players() {
    static detail::EnabledRegistry<Animation> registry;
    return registry;
}

template <class T>
void Walk(detail::EnabledRegistry<T>& registry, std::vector<Ref<T>>& scratch, float deltaTime) {
    registry.Prune();
    scratch.assign(registry.items().begin(), registry.items().end());
    for (const Ref<T>& ref : scratch) {
        T* item = ref.Get();
        if (item == nullptr || item->IsDestroyRequested() || !item->isActiveAndEnabled()) continue;
        item->Advance(deltaTime);
    }
    scratch.clear();
}

}  // namespace

void AnimationPhase::Install() {
    auto& s = S();
    if (!s.resetHookAdded) {
        // Reset hooks outlive resets, phase hooks do not: forget the phase hook with them.
        Engine::AddResetHook([] { S().installed = false; });
        s.resetHookAdded = true;
    }
    if (s.installed) return;
    Engine::AddPhaseHook(EnginePhase::Animators, [] { Run(Time::deltaTime()); });
    s.installed = true;
}

bool AnimationPhase::installed() {
    return S().installed;
}

void AnimationPhase::Add(Animator* animator) {
    Animators().Add(animator);
}
void AnimationPhase::Remove(Animator* animator) {
    Animators().Remove(animator);
}
void AnimationPhase::Add(Animation* player) {
    Players().Add(player);
}
void AnimationPhase::Remove(Animation* player) {
    Players().Remove(player);
}

void AnimationPhase::Run(float deltaTime) {
    auto& s = S();
    if (s.running) return;  // a callback that steps the engine by hand must not re-enter the phase
    s.running = true;
    Walk(Animators(), s.animatorScratch, deltaTime);
    Walk(Players(), s.playerScratch, deltaTime);
    s.running = false;
}

}  // namespace engine
