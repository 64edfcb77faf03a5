/*
 * Records the callbacks that animators make on state behaviours, and builds small controllers in
 * code for them to run. Behaviours enter themselves in one process-wide state when constructed and
 * append to its journal when called; the static queries read that state back. The builders fill a
 * controller layer by layer and tie states to the behaviour through its registered type name.
 * Assets join the same state, and a reset hook destroys them and empties it, so nothing carries
 * over to the next test.
 */
#include "testkit/animation_fixture.h"

#include "engine/animation/register_animation_types.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/reflect/type_registry.h"

namespace testkit {

using namespace engine;

namespace {

struct JournalState {
    std::vector<CountingBehaviour::Entry> journal;
    std::vector<Ref<CountingBehaviour>> instances;
    std::vector<Ref<Object>> assets;
};

JournalState& J() {
    // The static's initialiser adds the hook once, at first use. The hook calls J() when it runs,
    // not while it is being added, since the state does not exist yet at that point.
    static JournalState state = [] {
        Engine::AddResetHook([] {
            for (const Ref<Object>& asset : J().assets)
                if (Object* live = asset.Get()) Object::DestroyImmediate(live);
            // Comes after the loop, because it drops the list of assets to destroy. The static
            // itself stays in place, so a reference from Journal() remains valid and sees an empty
            // journal.
            J() = JournalState{};
        });
        return JournalState{};
    }();
    return state;
}

void Note(CountingBehaviour& b, Animator* animator, const char* event) {
    // Only the first caller is kept; later calls from another animator are journalled under that
    // animator but leave the owner as it was.
    if (!b.owner.WasSet()) b.owner = animator;
    J().journal.push_back({Ref<Animator>(animator), std::string(event) + " " + b.label});
}

}  // namespace

CountingBehaviour::CountingBehaviour() {
    // The instance is listed before its label and owner have values, so Instances() also returns
    // behaviours that no animator has called.
    J().instances.emplace_back(this);
}

void CountingBehaviour::OnStateEnter(Animator* animator, const AnimatorStateInfo&, int) {
    ++enters;
    Note(*this, animator, "enter");
}
void CountingBehaviour::OnStateUpdate(Animator* animator, const AnimatorStateInfo&, int) {
    ++updates;
    Note(*this, animator, "update");
}
void CountingBehaviour::OnStateExit(Animator* animator, const AnimatorStateInfo&, int) {
    ++exits;
    Note(*this, animator, "exit");
}
void CountingBehaviour::OnStateMove(Animator* animator, const AnimatorStateInfo&, int) {
    ++moves;
    Note(*this, animator, "move");
}

// Hands out the journal itself, not a copy: a test can clear it between steps, which leaves the
// per-instance counters untouched.
std::vector<CountingBehaviour::Entry>& CountingBehaviour::Journal() {
    return J().journal;
}

std::vector<std::string> CountingBehaviour::Events(const Animator* animator, bool withUpdates) {
    std::vector<std::string> events;
    for (const Entry& e : J().journal) {
        // An entry whose animator has been destroyed no longer matches a given animator, but still
        // appears when the filter is null.
        if (animator != nullptr && e.animator.Get() != animator) continue;
        // rfind with position 0 tests for a prefix only. The event word comes first, so "update
        // Idle" is dropped while "enter update" for a state named "update" is kept.
        if (!withUpdates && (e.event.rfind("update ", 0) == 0 || e.event.rfind("move ", 0) == 0)) continue;
        events.push_back(e.event);
    }
    return events;
}

std::vector<CountingBehaviour*> CountingBehaviour::Instances() {
    std::vector<CountingBehaviour*> live;
    for (const Ref<CountingBehaviour>& r : J().instances)
        if (CountingBehaviour* b = r.Get()) live.push_back(b);
    return live;
}

// The label alone is not enough, as two animators running one controller can have behaviours with
// equal labels. If several match, the one made first wins.
CountingBehaviour* CountingBehaviour::Find(const Animator* animator, std::string_view label) {
    for (CountingBehaviour* b : Instances())
        if (b->label == label && b->owner.Get() == animator) return b;
    return nullptr;
}

void RegisterAnimationFixtureTypes() {
    RegisterAnimationTypes();
    // Makes repeated calls harmless, so several fixtures can each register the types. The type
    // name and the "label" field must stay the same as the strings AddState writes.
    if (TypeRegistry::Find("testkit.CountingBehaviour") != nullptr) return;
    TypeRegistry::Register<CountingBehaviour>("testkit.CountingBehaviour", "testkit")
        .Base<StateMachineBehaviour>()
        .Field("label", &CountingBehaviour::label);
}

void DestroyAtReset(Object* object) {
    // Held as a Ref, so an asset the test has already destroyed is skipped by the hook.
    J().assets.emplace_back(object);
}

AnimationClip* MakeClip(std::string_view name, float length, bool loop) {
    auto* clip = MakeAsset<AnimationClip>(name);
    clip->length = length;
    clip->loop = loop;
    return clip;
}

AnimatorControllerLayer& AddLayer(AnimatorController& controller, std::string name,
                                  std::string defaultState) {
    AnimatorControllerLayer& layer = controller.layers.emplace_back();
    layer.name = std::move(name);
    layer.defaultState = std::move(defaultState);
    return layer;
}

AnimatorState& AddState(AnimatorControllerLayer& layer, std::string name, AnimationClip* clip, bool counted) {
    AnimatorState& state = layer.states.emplace_back();
    state.name = std::move(name);
    state.clip = clip;
    // Reads state.name because the parameter name was moved from above and no longer holds the
    // text.
    if (counted) state.behaviours.push_back({"testkit.CountingBehaviour", {{"label", state.name}}});
    return state;
}

// The returned reference points into the list, so finish with it before adding another transition:
// growth of the vector would leave it dangling.
AnimatorStateTransition& AddTransition(std::vector<AnimatorStateTransition>& list, std::string to,
                                       std::vector<AnimatorCondition> conditions,
                                       std::optional<float> exitTime, float duration) {
    AnimatorStateTransition& t = list.emplace_back();
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    t.exitTime = exitTime;
    t.duration = duration;
    return t;
}

void AddParameter(AnimatorController& controller, std::string name, AnimatorControllerParameterType type,
                  float defaultValue) {
    AnimatorControllerParameter& p = controller.parameters.emplace_back();
    p.name = std::move(name);
    p.type = type;
    p.defaultFloat = defaultValue;
    // One float fills all three defaults: 1.0 gives 1 and true, while 0.5 gives 0 for the int but
    // true for the bool.
    p.defaultInt = static_cast<int>(defaultValue);
    p.defaultBool = defaultValue != 0.0f;
}

AnimationFixture::AnimationFixture() {
    RegisterAnimationFixtureTypes();
    idle = MakeClip("Idle", 1.0f, true);
    walk = MakeClip("Walk", 0.5f, true);
    wave = MakeClip("Wave", 0.8f, false);
    point = MakeClip("Point", 0.5f, false);

    using Type = AnimatorControllerParameterType;
    using Mode = AnimatorConditionMode;
    controller = MakeAsset<AnimatorController>("TestCharacter");
    AddParameter(*controller, "walk", Type::Bool);
    AddParameter(*controller, "wave", Type::Trigger);
    AddParameter(*controller, "idle", Type::Bool);
    AddParameter(*controller, "speedMul", Type::Float, 1.0f);

    AnimatorControllerLayer& base = AddLayer(*controller, "Base", "Idle");
    // Each state is finished before the next is added, since another emplace_back on the layer's
    // states may move the earlier ones.
    AnimatorState& idleState = AddState(base, "Idle", idle);
    AddTransition(idleState.transitions, "Walk", {{"walk", Mode::If, 0.0f}}, std::nullopt, 0.25f);
    AddTransition(idleState.transitions, "Wave", {{"wave", Mode::If, 0.0f}});
    AnimatorState& walkState = AddState(base, "Walk", walk);
    // The parameter defaults to 1, so the speed is unscaled until a test changes it.
    walkState.speedParameter = "speedMul";
    AddTransition(walkState.transitions, "Idle", {{"walk", Mode::IfNot, 0.0f}});
    AnimatorState& waveState = AddState(base, "Wave", wave);
    AddTransition(waveState.transitions, "Idle", {}, 1.0f);

    AnimatorControllerLayer& upper = AddLayer(*controller, "Upper", "Rest");
    AddState(upper, "Rest", nullptr);
    // No transition leads here, so a test has to play this state directly or add a way in.
    AnimatorState& pointState = AddState(upper, "Point", point);
    AddTransition(pointState.transitions, "Rest", {}, 1.0f);
    // Runs last, once the parameters, layers, states and transitions are all in place.
    controller->Rebuild();
}

Animator* AnimationFixture::SpawnAnimator(TestWorld& world, std::string_view name) {
    auto* animator = world.Spawn<Animator>(name);
    // All animators spawned here are given the same controller, which the reset destroys, so the
    // fixture's plain pointers must not be used after that.
    animator->SetRuntimeAnimatorController(controller);
    return animator;
}

}  // namespace testkit
