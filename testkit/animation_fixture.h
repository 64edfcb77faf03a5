#pragma once
// A small animator controller with its clips for tests, which the character tests extend:
//
//   parameters  "walk" bool, "wave" trigger, "idle" bool, "speedMul" float (1)
//   layer 0 "Base", default "Idle":
//     "Idle"  clip "Idle"  1.0 s looping   -> "Walk" when walk (blended over 0.25 s), -> "Wave" on wave
//     "Walk"  clip "Walk"  0.5 s looping,  speed × speedMul   -> "Idle" when not walk
//     "Wave"  clip "Wave"  0.8 s one-shot  -> "Idle" at exit time 1
//   layer 1 "Upper", default "Rest":
//     "Rest"  no clip (one second)         "Point" clip "Point" 0.5 s one-shot -> "Rest" at exit time 1
//
// Every state carries a CountingBehaviour whose designer field `label` is the state's name.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/state_machine_behaviour.h"
#include "testkit/test_world.h"

namespace testkit {

/// Counts its callbacks and writes "enter Idle", "exit Wave", ... to a journal shared by every instance.
class CountingBehaviour : public engine::StateMachineBehaviour {
  public:
    /// Designer field.
    std::string label;
    int enters = 0;
    int updates = 0;
    int exits = 0;
    int moves = 0;
    /// The animator that called it first.
    engine::Ref<engine::Animator> owner;

    CountingBehaviour();

    void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& info, int layer) override;
    void OnStateUpdate(engine::Animator* animator, const engine::AnimatorStateInfo& info, int layer) override;
    void OnStateExit(engine::Animator* animator, const engine::AnimatorStateInfo& info, int layer) override;
    void OnStateMove(engine::Animator* animator, const engine::AnimatorStateInfo& info, int layer) override;

    struct Entry {
        engine::Ref<engine::Animator> animator;
        std::string event;  ///< "enter Idle"
    };
    static std::vector<Entry>& Journal();
    /// The journal's events of one animator, or of all when null; updates and moves only when asked.
    static std::vector<std::string> Events(const engine::Animator* animator = nullptr,
                                           bool withUpdates = false);
    /// Live instances in the order they were made.
    static std::vector<CountingBehaviour*> Instances();
    /// The live instance labelled so that the animator called; null when none has been called yet.
    static CountingBehaviour* Find(const engine::Animator* animator, std::string_view label);
};

/// RegisterAnimationTypes, plus CountingBehaviour as "testkit.CountingBehaviour".
void RegisterAnimationFixtureTypes();

/// Destroys the object at the next Engine::Reset (the test world's end). Assets made in code are in no
/// scene, so nothing else would.
void DestroyAtReset(engine::Object* object);

/// A named asset made in code, destroyed at the next Engine::Reset.
template <class T>
T* MakeAsset(std::string_view name) {
    T* asset = engine::Object::Create<T>();
    asset->name = std::string(name);
    DestroyAtReset(asset);
    return asset;
}

engine::AnimationClip* MakeClip(std::string_view name, float length, bool loop);

// Builders for controllers made in code.
engine::AnimatorControllerLayer& AddLayer(engine::AnimatorController& controller, std::string name,
                                          std::string defaultState);
engine::AnimatorState& AddState(engine::AnimatorControllerLayer& layer, std::string name,
                                engine::AnimationClip* clip, bool counted = true);
engine::AnimatorStateTransition& AddTransition(std::vector<engine::AnimatorStateTransition>& list,
                                               std::string to,
                                               std::vector<engine::AnimatorCondition> conditions = {},
                                               std::optional<float> exitTime = std::nullopt,
                                               float duration = 0.0f);
void AddParameter(engine::AnimatorController& controller, std::string name,
                  engine::AnimatorControllerParameterType type, float defaultValue = 0.0f);

class AnimationFixture {
  public:
    /// Registers the types (call after the TestWorld is made) and builds the clips and the controller.
    AnimationFixture();

    engine::AnimationClip* idle = nullptr;
    engine::AnimationClip* walk = nullptr;
    engine::AnimationClip* wave = nullptr;
    engine::AnimationClip* point = nullptr;
    engine::AnimatorController* controller = nullptr;

    /// A new object with an animator running the fixture's controller.
    engine::Animator* SpawnAnimator(TestWorld& world, std::string_view name = "Character");
};

}  // namespace testkit
