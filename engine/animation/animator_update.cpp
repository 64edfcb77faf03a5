// Animator: the once-per-frame update. Per layer: (1) a pending Play, (2) otherwise the time advances,
// (3) without a blend running, the first passing transition fires, (4) update callbacks, (5) move
// callbacks. engine/animation/NOTES.md has the whole rule.
//
// Callbacks may rebind, disable or destroy the animator, so after every one the update checks Halted()
// and returns before touching its arrays again.

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/animation/state_machine_behaviour.h"
#include "engine/core/behaviour_lifecycle.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {

using ParamType = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// Negative infinity as a play time means that no time was asked for. ApplyPendingPlay then keeps
// the time of a state already running and starts any other at 0.
bool KeepTime(float normalizedTime) {
    return std::isinf(normalizedTime) && normalizedTime < 0.0f;
}

}  // namespace

void Animator::Advance(float deltaTime) {
    if (Live() == nullptr) return;
    // Taken before any callback can run, so that Halted can tell whether the animator was bound
    // anew since.
    const int generation = _generation;
    for (std::size_t layer = 0; layer < _layers.size(); ++layer) {
        if (!UpdateLayer(static_cast<int>(layer), deltaTime) || Halted(generation)) return;
    }
}

bool Animator::Halted(int generation) const {
    const GameObject* owner = gameObject();
    return generation != _generation || IsDestroyRequested() || owner == nullptr ||
           owner->IsDestroyRequested() || !isActiveAndEnabled() || Bound() == nullptr;
}

// Normalized time gained per second. State speed 1, multiplier 2, animator speed 0.5 and a clip of
// 4 seconds give 0.25. A negative product runs the time backwards.
float Animator::StateRate(int state) const {
    const detail::GraphState& s = Bound()->states[static_cast<std::size_t>(state)];
    const float multiplier =
        s.speedParameter >= 0 ? _parameters[static_cast<std::size_t>(s.speedParameter)].f : 1.0f;
    return s.speed * multiplier * speed / _states[static_cast<std::size_t>(state)].clipLength;
}

// Calls the state's behaviours in order. False means the animator was halted and the caller must
// return without touching its layers; true means go on, also when state is negative and nothing
// was called.
bool Animator::Notify(int state, int layer, StateCallback callback, float normalizedTime) {
    if (state < 0) return true;
    const int generation = _generation;
    const detail::GraphState& s = Bound()->states[static_cast<std::size_t>(state)];
    // The range is copied out first and s is not used once callbacks start, as a callback may
    // rebind the animator.
    const int first = s.firstBehaviour;
    const int last = first + s.behaviourCount;
    const AnimatorStateInfo info = Info(state, normalizedTime);
    for (int i = first; i < last; ++i) {
        StateMachineBehaviour* b = _behaviours[static_cast<std::size_t>(i)].Get();
        if (b == nullptr) continue;
        switch (callback) {
            case StateCallback::Enter:
                BehaviourLifecycle::Call(this, "OnStateEnter", [&] { b->OnStateEnter(this, info, layer); });
                break;
            case StateCallback::Update:
                BehaviourLifecycle::Call(this, "OnStateUpdate", [&] { b->OnStateUpdate(this, info, layer); });
                break;
            case StateCallback::Exit:
                BehaviourLifecycle::Call(this, "OnStateExit", [&] { b->OnStateExit(this, info, layer); });
                break;
            case StateCallback::Move:
                BehaviourLifecycle::Call(this, "OnStateMove", [&] { b->OnStateMove(this, info, layer); });
                break;
        }
        if (Halted(generation)) return false;
    }
    return true;
}

// Returns false when a callback halted the animator. It sets played when a request was carried
// out, and UpdateLayer then does not advance the time, so the state begins exactly at the time
// asked for.
bool Animator::ApplyPendingPlay(int layer, bool& played) {
    LayerRun& run = _layers[static_cast<std::size_t>(layer)];
    if (run.enterPending) {
        // First update since binding: the default state (or the state played before it) is entered.
        run.enterPending = false;
        // A play requested before the first update takes the place of the default state, which
        // then gets neither Enter nor Exit.
        if (run.playPending) {
            run.playPending = false;
            played = true;
            run.current = run.playState;
            run.time = KeepTime(run.playTime) ? 0.0f : run.playTime;
        }
        return Notify(run.current, layer, StateCallback::Enter, run.time);
    }
    if (!run.playPending) return true;
    // The request is cleared and copied before any callback runs, so a new one made inside a
    // callback is not wiped.
    run.playPending = false;
    played = true;
    const int target = run.playState;
    const bool keep = KeepTime(run.playTime);
    const float asked = run.playTime;
    const int source = run.current;
    const float sourceTime = run.time;

    if (run.next >= 0) {
        // A play ends the blend. Whichever of its two states is not the target is left.
        const int destination = run.next;
        const float destinationTime = run.nextTime;
        run.next = -1;
        // The destination was entered when the blend began, so only the source is left. With the
        // source at 0.8, the destination at 0.3 and no time asked for, the destination goes on
        // from 0.3 and the source exits at 0.8.
        if (target == destination) {
            run.current = destination;
            run.time = keep ? destinationTime : asked;
            return Notify(source, layer, StateCallback::Exit, sourceTime);
        }
        // The blend is undone: the source was never left, so it gets no new Enter.
        if (target == source) {
            if (!keep) run.time = asked;
            return Notify(destination, layer, StateCallback::Exit, destinationTime);
        }
        run.current = target;
        run.time = keep ? 0.0f : asked;
        const float targetTime = run.time;
        return Notify(destination, layer, StateCallback::Exit, destinationTime) &&
               Notify(source, layer, StateCallback::Exit, sourceTime) &&
               Notify(target, layer, StateCallback::Enter, targetTime);
    }
    // Playing the state that already runs only moves its time, without Exit or Enter.
    if (target == source) {
        if (!keep) run.time = asked;
        return true;
    }
    run.current = target;
    run.time = keep ? 0.0f : asked;
    const float targetTime = run.time;
    return Notify(source, layer, StateCallback::Exit, sourceTime) &&
           Notify(target, layer, StateCallback::Enter, targetTime);
}

// All conditions must hold. A transition without any passes here and is held back by its exit time
// alone.
bool Animator::ConditionsHold(const detail::GraphTransition& transition) const {
    const detail::AnimatorGraph& graph = *Bound();
    for (int c = transition.firstCondition; c < transition.firstCondition + transition.conditionCount; ++c) {
        const detail::GraphCondition& condition = graph.conditions[static_cast<std::size_t>(c)];
        const ParameterValue& v = _parameters[static_cast<std::size_t>(condition.parameter)];
        const ParamType type = graph.parameters[static_cast<std::size_t>(condition.parameter)].type;
        const float threshold = condition.threshold;
        // Int parameters are compared with the rounded threshold, halves going away from zero.
        // Greater with 2.5 means above 3, so 3 fails and 4 passes.
        const int whole = static_cast<int>(std::lround(threshold));
        bool holds = false;
        switch (condition.mode) {
            case Mode::If:
                holds = v.b;
                break;
            case Mode::IfNot:
                holds = !v.b;
                break;
            case Mode::Greater:
                holds = type == ParamType::Int ? v.i > whole : v.f > threshold;
                break;
            case Mode::Less:
                holds = type == ParamType::Int ? v.i < whole : v.f < threshold;
                break;
            case Mode::Equals:
                holds = v.i == whole;
                break;
            case Mode::NotEqual:
                holds = v.i != whole;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Any-state transitions are tried before those of the current state, and at most one fires. True
// also covers the case where none did; false comes only from Fire, after a callback halted the
// animator.
bool Animator::TryTransitions(int layer) {
    const detail::AnimatorGraph& graph = *Bound();
    const detail::GraphLayer& l = graph.layers[static_cast<std::size_t>(layer)];
    const LayerRun& run = _layers[static_cast<std::size_t>(layer)];
    auto passes = [&](const detail::GraphTransition& t) {
        // The time is unclamped, so an exit time of 0.75 passes at 0.75 and at any later time,
        // including 1.2, and not just once per loop.
        return (!t.hasExitTime || run.time >= t.exitTime) && ConditionsHold(t);
    };
    for (int i = l.firstAnyTransition; i < l.firstAnyTransition + l.anyTransitionCount; ++i) {
        const detail::GraphTransition& t = graph.transitions[static_cast<std::size_t>(i)];
        if (t.target == run.current && !t.canTransitionToSelf) continue;
        if (passes(t)) return Fire(layer, i);
    }
    if (run.current < 0) return true;
    const detail::GraphState& s = graph.states[static_cast<std::size_t>(run.current)];
    for (int i = s.firstTransition; i < s.firstTransition + s.transitionCount; ++i)
        if (passes(graph.transitions[static_cast<std::size_t>(i)])) return Fire(layer, i);
    return true;
}

bool Animator::Fire(int layer, int transition) {
    const detail::AnimatorGraph& graph = *Bound();
    const detail::GraphTransition& t = graph.transitions[static_cast<std::size_t>(transition)];
    // Triggers are used up before any callback runs. Parameters are shared by all layers, so a
    // trigger spent by layer 0 is already unset when layer 1 is checked in the same update.
    for (int c = t.firstCondition; c < t.firstCondition + t.conditionCount; ++c) {
        const int p = graph.conditions[static_cast<std::size_t>(c)].parameter;
        if (graph.parameters[static_cast<std::size_t>(p)].type == ParamType::Trigger)
            _parameters[static_cast<std::size_t>(p)].b = false;
    }
    LayerRun& run = _layers[static_cast<std::size_t>(layer)];
    const int source = run.current;
    const float sourceTime = run.time;
    const int target = t.target;
    // A blend needs two states; a transition to the state itself restarts it at once.
    if (t.duration <= 0.0f || target == source) {
        run.current = target;
        run.time = 0.0f;
        return Notify(source, layer, StateCallback::Exit, sourceTime) &&
               Notify(target, layer, StateCallback::Enter, 0.0f);
    }
    // The source stays current while the blend runs. Its Exit comes when the blend ends in
    // UpdateLayer or a play cuts it short.
    run.next = target;
    run.nextTime = 0.0f;
    run.blendElapsed = 0.0f;
    run.blendDuration = t.duration;
    return Notify(target, layer, StateCallback::Enter, 0.0f);
}

bool Animator::UpdateLayer(int layer, float deltaTime) {
    if (_layers[static_cast<std::size_t>(layer)].current < 0) return true;  // a layer without states

    bool played = false;
    if (!ApplyPendingPlay(layer, played)) return false;

    // Taken only after the pending play succeeded, because a halting callback may have replaced
    // the layers.
    LayerRun& run = _layers[static_cast<std::size_t>(layer)];
    bool blendEnded = false;
    if (!played) {
        run.time += deltaTime * StateRate(run.current);
        if (run.next >= 0) {
            run.nextTime += deltaTime * StateRate(run.next);
            // The absolute value lets a blend finish during reverse playback, while speed 0
            // freezes it. State speeds have no part in it: a duration of 0.25 at animator speed 2
            // takes 0.125 seconds.
            run.blendElapsed += deltaTime * std::fabs(speed);
            if (run.blendElapsed >= run.blendDuration) {
                const int source = run.current;
                const float sourceTime = run.time;
                // The destination takes over before the source's Exit is sent, so callbacks find
                // the layer already in its new state.
                run.current = run.next;
                run.time = run.nextTime;
                run.next = -1;
                blendEnded = true;
                if (!Notify(source, layer, StateCallback::Exit, sourceTime)) return false;
            }
        }
    }
    // The end of a blend completes the transition that began it; no second one fires in that update.
    if (run.next < 0 && !blendEnded && !TryTransitions(layer)) return false;

    // During a blend both states get Update before either gets Move. The next state and its time
    // are read before the current state's callbacks, so changes made there do not alter which
    // state is called second.
    for (const StateCallback callback : {StateCallback::Update, StateCallback::Move}) {
        const int next = run.next;
        const float nextTime = run.nextTime;
        if (!Notify(run.current, layer, callback, run.time)) return false;
        if (next >= 0 && !Notify(next, layer, callback, nextTime)) return false;
    }
    return true;
}

}  // namespace engine
