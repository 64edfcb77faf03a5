// The character animator's parameter layer: the hashed names, the writes, the value records and the
// four state behaviours, on the character animator fixture.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/reflect/type_registry.h"
#include "game/characters/character_locomotion.h"
#include "game/characters/character_mecanim_utility.h"
#include "game/characters/clear_reset_flag.h"
#include "game/characters/loco_anim_params.h"
#include "game/characters/notify_end_of_anim.h"
#include "game/characters/root_motion_notifier.h"
#include "testkit/game/character_animator_fixture.h"
#include "testkit/test_world.h"

using engine::Animator;
using engine::AnimatorWriteKind;
using M = CharacterMecanimUtility;
using FaceType = NavFace::NavFaceType;

namespace {

/// Keeps the progress the step states feed it.
class RecordingLocomotion : public CharacterLocomotion {
  public:
    // Values in the order they arrive, with the entry call included, so a test can index them by
    // update.
    std::vector<float> progress;
    void SetRootMotionStateProgress(float value) override { progress.push_back(value); }
};

/// The flag behaviour, observable: every instance is listed with the animator that first called it.
class WatchedClearResetFlag : public ClearResetFlag {
  public:
    // Set on the first state entry. Until then the instance belongs to no animator and Of() cannot
    // find it.
    engine::Ref<Animator> owner;
    // A function-local static shared by all tests in the process. Entries are not removed, so the
    // list can hold refs to instances whose animator is already gone; Of() skips those because
    // Get() gives null for them.
    static std::vector<engine::Ref<WatchedClearResetFlag>>& Instances() {
        static std::vector<engine::Ref<WatchedClearResetFlag>> instances;
        return instances;
    }
    WatchedClearResetFlag() { Instances().emplace_back(this); }
    void OnStateEnter(Animator* animator, const engine::AnimatorStateInfo& info, int layer) override {
        // WasSet() rather than a null check: once an owner has been recorded it stays, even if
        // that animator has since been destroyed, so a stale instance is not handed to a later
        // one.
        if (!owner.WasSet()) owner = animator;
        ClearResetFlag::OnStateEnter(animator, info, layer);
    }
    // Matches by the animator that entered the state, so the result is null for an animator that
    // has not yet entered a state carrying this behaviour. Callers advance into the state first.
    static WatchedClearResetFlag* Of(const Animator* animator) {
        for (const auto& ref : Instances())
            if (WatchedClearResetFlag* live = ref.Get(); live != nullptr && live->owner.Get() == animator)
                return live;
        return nullptr;
    }
};

/// Jumps its animator's current state to its end in its per-frame step when asked.
class Jumper : public engine::Behaviour {
  public:
    engine::Ref<Animator> animator;
    bool jump = false;
    // Jumping from Update places the call before the animator phase of the same frame, which is
    // the order the jump test depends on. The request is dropped after one frame, so one jump is
    // made per request.
    void Update() override {
        if (jump) M::JumpToEndOfState(animator.Get());
        jump = false;
    }
};

// Names of the logged writes of one kind, in write order and with repeats kept, so a comparison
// checks order and count as well as content.
std::vector<std::string> WrittenNames(AnimatorWriteKind kind) {
    std::vector<std::string> names;
    for (const engine::AnimatorWrite& w : Animator::WriteLog())
        if (w.kind == kind) names.push_back(w.name);
    return names;
}

// Scopes the animator's static write log to a test. It empties the log before enabling it, so
// writes made during set-up do not count, and switches it off again on every exit from the scope,
// including a failed ASSERT. Declare it after the set-up whose writes should be ignored.
struct WriteLog {
    WriteLog() {
        Animator::ClearWriteLog();
        Animator::SetWriteLogEnabled(true);
    }
    ~WriteLog() {
        Animator::SetWriteLogEnabled(false);
        Animator::ClearWriteLog();
    }
};

// The order matters: it is the order in which a step write reaches the animator, and two tests
// compare the log with it element by element. The three origin flags are not among the eight,
// because a step write leaves them out.
const std::vector<std::string> kStepFlags = {"destFlat", "destStairs", "destLadder", "_cFlat",
                                             "_cStairs", "_cLadder",   "idle",       "upwards"};

// State names go through the same hash as parameter names, so the result can be compared with
// shortNameHash.
int StateHashOf(const char* name) {
    return Animator::StringToHash(name);
}

}  // namespace

TEST(CharacterMecanimUtility, TheNineteenNamesHashOnceWithoutCollisions) {
    // Each constant is paired with the literal name the controller uses. The two differ for the
    // current flags: currentFlat stands for "_cFlat", so renaming the constant must not change the
    // string.
    const std::pair<int, const char*> names[] = {
        {M::destFlat, "destFlat"},
        {M::destStairs, "destStairs"},
        {M::destLadder, "destLadder"},
        {M::originFlat, "originFlat"},
        {M::originStairs, "originStairs"},
        {M::originLadder, "originLadder"},
        {M::currentFlat, "_cFlat"},
        {M::currentStairs, "_cStairs"},
        {M::currentLadder, "_cLadder"},
        {M::walk, "walk"},
        {M::idle, "idle"},
        {M::upwards, "upwards"},
        {M::reset, "reset"},
        {M::custom, "custom"},
        {M::plinthKneel, "plinthKneel"},
        {M::scrubanim, "scrubanim"},
        {M::endscrub, "endscrub"},
        {M::animSpeed, "animSpeed"},
        {M::customToIdle, "customToIdle"},
    };
    // Two names sharing a hash would collapse into one entry here, leaving fewer than 19 and
    // failing the size check below.
    std::set<int> distinct;
    for (const auto& [hash, name] : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(hash, Animator::StringToHash(name));
        EXPECT_EQ(M::HashToString(hash), name);
        EXPECT_EQ(Animator::HashToString(hash), name);
        distinct.insert(hash);
    }
    EXPECT_EQ(distinct.size(), 19u);
    // A hash outside the nineteen gives an empty string, even though the name has just been passed
    // through the animator's own hashing.
    EXPECT_EQ(M::HashToString(Animator::StringToHash("neverRegisteredHere")), "");
}

TEST(CharacterMecanimUtility, WritesGoToTheAnimatorEvenWhenTheCacheAgrees) {
    testkit::TestWorld world;
    testkit::CharacterAnimatorFixture fx;
    Animator* animator = fx.SpawnAnimator(world);
    WriteLog log;

    bool cached = false;
    // The cached value and the new one are both false, yet "walk" must appear in the log: the
    // cache records what was written and does not suppress a write.
    M::SetAnimParam(animator, cached, false, M::walk);
    M::SetAnimParam(animator, cached, true, M::upwards);
    EXPECT_TRUE(cached);
    EXPECT_TRUE(animator->GetBool("upwards"));
    EXPECT_EQ(WrittenNames(AnimatorWriteKind::Bool), (std::vector<std::string>{"walk", "upwards"}));

    Animator::ClearWriteLog();
    LocoStepAnimParams current;
    // Origin Flat, destination Stairs, not idle, upwards. That makes currentFlat, destStairs and
    // upwards true and the other five flags false, and all eight are still written.
    const LocoStepAnimParams next(FaceType::Flat, FaceType::Stairs, false, true);
    M::SetStepAnimParams(animator, current, next);
    EXPECT_EQ(WrittenNames(AnimatorWriteKind::Bool), kStepFlags);
    EXPECT_TRUE(current.destStairs);
    EXPECT_TRUE(current.currentFlat);
    EXPECT_TRUE(current.upwards);
    EXPECT_TRUE(animator->GetBool("destStairs"));
    EXPECT_TRUE(animator->GetBool("_cFlat"));

    Animator::ClearWriteLog();
    LocoWalkAnimParams walk;
    M::SetWalkAnimParams(animator, walk, LocoWalkAnimParams(true));
    M::SetAnimTrigger(animator, M::reset);
    M::ResetAnimTrigger(animator, M::reset);
    // "idle" is a bool: resetting a trigger of that name leaves it as it is.
    animator->SetBool("idle", true);
    M::ResetAnimTrigger(animator, M::idle);
    EXPECT_TRUE(animator->GetBool("idle"));
    EXPECT_TRUE(walk.walk);
    EXPECT_EQ(WrittenNames(AnimatorWriteKind::Trigger), (std::vector<std::string>{"reset"}));
    // Only the first entry is checked, so the test does not depend on whether the reset aimed at
    // the bool "idle" is logged too.
    EXPECT_EQ(WrittenNames(AnimatorWriteKind::ResetTrigger).front(), "reset");
}

TEST(LocoStepAnimParams, ExactlyOneFlagOfEachThreeFromTheFaceTypes) {
    // Three origins by three destinations gives nine pairs. The bools add up as integers, so a sum
    // of 1 means exactly one flag of the three is set.
    const FaceType types[] = {FaceType::Flat, FaceType::Stairs, FaceType::Ladder};
    for (const FaceType origin : types)
        for (const FaceType dest : types) {
            const LocoStepAnimParams p(origin, dest, true, false);
            EXPECT_EQ(p.currentFlat + p.currentStairs + p.currentLadder, 1);
            EXPECT_EQ(p.destFlat + p.destStairs + p.destLadder, 1);
            EXPECT_EQ(p.currentStairs, origin == FaceType::Stairs);
            EXPECT_EQ(p.currentLadder, origin == FaceType::Ladder);
            EXPECT_EQ(p.destFlat, dest == FaceType::Flat);
            EXPECT_EQ(p.destLadder, dest == FaceType::Ladder);
            EXPECT_TRUE(p.idle);
            EXPECT_FALSE(p.upwards);
        }
}

TEST(MecanimParameters, TheSnapshotSurvivesAControllerReassignmentInOrder) {
    testkit::TestWorld world;
    testkit::CharacterAnimatorFixture fx;
    Animator* animator = fx.SpawnAnimator(world);
    // Each value differs from what the controller starts with, so a parameter that is not restored
    // shows up. For animSpeed that is 0.25 against a default of 1.
    animator->SetFloat("animSpeed", 0.25f);
    animator->SetBool("customToIdle", true);
    animator->SetBool("destLadder", true);
    animator->SetBool("upwards", true);
    animator->SetBool("walk", true);
    const MecanimParameters snapshot(animator);

    // Assigning a controller puts the parameters back to their defaults. The two checks below
    // prove that happened; otherwise the restore could pass without doing anything.
    animator->SetRuntimeAnimatorController(fx.overrides);
    EXPECT_FALSE(animator->GetBool("walk"));
    EXPECT_FLOAT_EQ(animator->GetFloat("animSpeed"), 1.0f);

    WriteLog log;
    snapshot.RestoreToAnimator(animator);
    EXPECT_FLOAT_EQ(animator->GetFloat("animSpeed"), 0.25f);
    EXPECT_TRUE(animator->GetBool("customToIdle"));
    EXPECT_TRUE(animator->GetBool("destLadder"));
    EXPECT_TRUE(animator->GetBool("upwards"));
    // False flags are restored by a write as well, which is why the expected log below holds
    // eleven names: two, then the eight step flags, then "walk".
    EXPECT_FALSE(animator->GetBool("destFlat"));
    EXPECT_TRUE(animator->GetBool("walk"));
    std::vector<std::string> order;
    for (const engine::AnimatorWrite& w : Animator::WriteLog()) order.push_back(w.name);
    std::vector<std::string> expected = {"animSpeed", "customToIdle"};
    expected.insert(expected.end(), kStepFlags.begin(), kStepFlags.end());
    expected.push_back("walk");
    EXPECT_EQ(order, expected);
}

// ---- The state behaviours ----------------------------------------------------------------------------

TEST(RootMotionNotifier, StartNoticesInOrderOneUnregistrationSilencesThemAll) {
    testkit::TestWorld world;
    testkit::CharacterAnimatorFixture fx;
    Animator* animator = fx.SpawnAnimator(world, "Walker");
    Animator* silent = fx.SpawnAnimator(world, "Silent");
    std::vector<std::string> calls;
    // Only the addresses of these two ints are used, as the owner keys of the registrations. Their
    // values play no part.
    int first = 0;
    int second = 0;
    RootMotionNotifier::RegisterStartDelegate(
        animator, &first, [&](float length) { calls.push_back("first " + std::to_string(length)); });
    RootMotionNotifier::RegisterStartDelegate(animator, &second, [&](float) { calls.push_back("second"); });

    for (Animator* a : {animator, silent}) {
        a->Advance(0.1f);  // enters Idle
        a->SetBool("walk", true);
        a->Advance(0.1f);  // Idle -> FlatStep
    }
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, StateHashOf("FlatStep"));
    EXPECT_EQ(silent->GetCurrentAnimatorStateInfo(0).shortNameHash, StateHashOf("FlatStep"));
    ASSERT_EQ(calls.size(), 2u);  // the silent animator's entry called nothing
    EXPECT_EQ(calls[0], "first " + std::to_string(0.8f));
    EXPECT_EQ(calls[1], "second");

    // Unregistering with the second owner's key drops the first owner's notice too: afterwards the
    // animator has no start delegate at all. Code that shares an animator cannot count on its own
    // notice surviving another owner's unregistration.
    RootMotionNotifier::UnRegisterStartDelegate(animator, &second);
    EXPECT_FALSE(RootMotionNotifier::HasStartDelegate(animator));
    // Goes back to Idle and into FlatStep again, since a notice is due only on entry. One second
    // is enough to pass the end of the 0.8 s step.
    animator->SetBool("walk", false);
    animator->Advance(1.0f);  // back to Idle
    animator->SetBool("walk", true);
    animator->Advance(0.1f);
    EXPECT_EQ(calls.size(), 2u);
}

TEST(RootMotionNotifier, TheStartNoticeGetsTheLengthAtTheStatesSpeedAndTheEndNoticeTheExit) {
    testkit::TestWorld world;
    testkit::CharacterAnimatorFixture fx;
    Animator* animator = fx.SpawnAnimator(world);
    std::vector<float> lengths;
    int ends = 0;
    int owner = 0;
    RootMotionNotifier::RegisterStartDelegate(animator, &owner,
                                              [&](float length) { lengths.push_back(length); });
    RootMotionNotifier::RegisterEndDelegate(animator, &owner, [&] {
        ++ends;
        // A notice that unregisters itself while being called.
        RootMotionNotifier::UnRegisterEndDelegate(animator, &owner);
    });
    animator->Advance(0.1f);
    animator->SetBool("destStairs", true);
    animator->Advance(0.1f);  // Idle -> StairsUpStep: 1.2 s at speed 2
    ASSERT_EQ(lengths.size(), 1u);
    // The notice carries the playing time, not the clip length: 1.2 s divided by speed 2 is 0.6 s.
    EXPECT_FLOAT_EQ(lengths[0], 0.6f);
    EXPECT_EQ(ends, 0);
    // 0.7 s exceeds the 0.6 s the step lasts, so this one advance leaves the state and sends the
    // end notice, which removes itself during the call.
    animator->Advance(0.7f);  // past its end: -> StairsUpIdle
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, StateHashOf("StairsUpIdle"));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(RootMotionNotifier::HasEndDelegate(animator));
    // The start callback holds references to this test's locals, so it must not stay registered
    // once they go out of scope.
    RootMotionNotifier::UnRegisterStartDelegate(animator, &owner);
}

TEST(RootMotionNotifier, UpdatesFeedTheSteppedLocomotionAboveTheAnimatorOnly) {
    testkit::TestWorld world;
    testkit::CharacterAnimatorFixture fx;
    // A looping state with the notifier, so its time grows past 1.
    for (engine::AnimatorState& state : fx.controller->layers[0].states)
        if (state.name == "Scrub") state.behaviours.push_back({"RootMotionNotifier", {}});
    // The behaviour was added to the state list by hand, so the controller is rebuilt, and this is
    // done before any animator is spawned from it.
    fx.controller->Rebuild();
    engine::GameObject* rig = world.Create("Rig");
    auto* stepped = rig->AddComponent<RecordingLocomotion>();
    Animator* animator = fx.SpawnAnimator(world, "Model", rig);
    engine::GameObject* walkerRig = world.Create("Walker Rig");
    // Only the base locomotion sits on this rig. It has no stepped progress to receive, so this
    // animator's updates must pass without finding a target.
    walkerRig->AddComponent<BaseCharacterLocomotion>();
    Animator* walkerAnimator = fx.SpawnAnimator(world, "Walker Model", walkerRig);
    engine::GameObject* otherRig = world.Create("Other Rig");
    auto* other = otherRig->AddComponent<RecordingLocomotion>();
    Animator* otherAnimator = fx.SpawnAnimator(world, "Other Model", otherRig);

    for (Animator* a : {animator, walkerAnimator, otherAnimator}) {
        a->Advance(0.1f);
        a->SetTrigger("scrubanim");
        a->Advance(0.1f);  // -> Scrub, at time 0
    }
    for (int i = 0; i < 3; ++i) animator->Advance(0.5f);
    walkerAnimator->Advance(0.5f);
    // One value from entering Scrub and three from the advances: 0, 0.5, 1.0 and 1.5. The last one
    // shows that the time of a looping state is passed on without wrapping at 1.
    ASSERT_EQ(stepped->progress.size(), 4u);
    EXPECT_FLOAT_EQ(stepped->progress[0], 0.0f);
    EXPECT_FLOAT_EQ(stepped->progress[1], 0.5f);
    EXPECT_FLOAT_EQ(stepped->progress[3], 1.5f);
    // Each animator's own notifier found its own locomotion; the walking one none.
    EXPECT_EQ(other->progress.size(), 1u);
}

TEST(NotifyEndOfAnim, LeavingTheStateOnOneAnimatorReachesEverySubscriber) {
    testkit::TestWorld world;
    testkit::CharacterAnimatorFixture fx;
    Animator* one = fx.SpawnAnimator(world, "One");
    fx.SpawnAnimator(world, "Two");
    std::vector<std::string> calls;
    // Declared before it is assigned because the callback captures it by reference and needs the
    // handle that Subscribe returns only afterwards.
    NotifyEndOfAnim::Handle first = 0;
    first = NotifyEndOfAnim::Subscribe([&] {
        calls.push_back("first");
        NotifyEndOfAnim::Unsubscribe(first);
    });
    const NotifyEndOfAnim::Handle second = NotifyEndOfAnim::Subscribe([&] { calls.push_back("second"); });

    one->Advance(0.1f);
    one->SetTrigger("custom");
    one->Advance(0.1f);   // -> Custom (blended in)
    one->Advance(0.15f);  // the blend ends
    EXPECT_TRUE(calls.empty());
    one->Advance(0.6f);  // Custom ends -> Idle
    // The first subscriber removes itself while the list is being called, and the second must
    // still get its turn in the same round.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    one->SetTrigger("custom");
    one->Advance(0.1f);
    one->Advance(0.15f);
    one->Advance(0.6f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second"}));
    EXPECT_TRUE(NotifyEndOfAnim::Unsubscribe(second));
    // Unsubscribe reports whether the handle was still registered: true for the second, false for
    // the first, which removed itself during its own call.
    EXPECT_FALSE(NotifyEndOfAnim::Unsubscribe(first));
}

TEST(ClearVariables, EnteringTheStateClearsTheEightStepFlags) {
    testkit::TestWorld world;
    testkit::CharacterAnimatorFixture fx;
    Animator* animator = fx.SpawnAnimator(world);
    animator->Advance(0.1f);
    animator->SetBool("walk", true);
    animator->Advance(0.1f);  // -> FlatStep
    // All eight are forced on, whatever the step had set, so each later false can come only from
    // the clearing. "walk" stays on as the control: it is not one of the eight.
    for (const std::string& flag : kStepFlags) animator->SetBool(flag, true);
    animator->SetTrigger("reset");
    animator->Advance(0.1f);  // any state -> Idle, blended: Idle is entered now
    // Shows that the flags are cleared when the blend into Idle begins, not when it finishes.
    ASSERT_TRUE(animator->IsInTransition(0));
    for (const std::string& flag : kStepFlags) {
        SCOPED_TRACE(flag);
        EXPECT_FALSE(animator->GetBool(flag));
    }
    EXPECT_TRUE(animator->GetBool("walk"));
}

TEST(ClearResetFlag, SetOnlyByARootMotionCallbackOutsideATransition) {
    testkit::TestWorld world;
    testkit::CharacterAnimatorFixture fx;
    // The type registry outlives the test, so the type is registered only if an earlier run in
    // this process has not done so.
    if (engine::TypeRegistry::Find("test.WatchedClearResetFlag") == nullptr)
        engine::TypeRegistry::Register<WatchedClearResetFlag>("test.WatchedClearResetFlag", "test")
            .Base<ClearResetFlag>();
    // Swaps the behaviour's type name in the controller's data, so that animators spawned after
    // the rebuild create the watched subclass in place of the original.
    for (engine::AnimatorState& state : fx.controller->layers[0].states)
        if (state.name == "Custom")
            for (engine::StateBehaviourEntry& entry : state.behaviours)
                if (entry.type == "ClearResetFlag") entry.type = "test.WatchedClearResetFlag";
    fx.controller->Rebuild();
    Animator* one = fx.SpawnAnimator(world, "One");
    Animator* two = fx.SpawnAnimator(world, "Two");

    for (Animator* a : {one, two}) {
        a->Advance(0.1f);
        a->SetTrigger("custom");
        a->Advance(0.1f);  // the blend into Custom begins: entered, in transition
    }
    WatchedClearResetFlag* flagOne = WatchedClearResetFlag::Of(one);
    WatchedClearResetFlag* flagTwo = WatchedClearResetFlag::Of(two);
    ASSERT_NE(flagOne, nullptr);
    ASSERT_NE(flagTwo, nullptr);
    EXPECT_NE(flagOne, flagTwo);  // one instance per animator
    EXPECT_TRUE(one->IsInTransition(0));
    EXPECT_FALSE(flagOne->cleared);
    one->Advance(0.05f);
    EXPECT_FALSE(flagOne->cleared);
    one->Advance(0.1f);  // the blend ends; the next root-motion callback is outside it
    EXPECT_FALSE(one->IsInTransition(0));
    EXPECT_TRUE(flagOne->cleared);
    // The second animator was left in the middle of its blend, so its flag must still be down. A
    // flag shared between animators would be up here.
    EXPECT_FALSE(flagTwo->cleared);
}

TEST(CharacterMecanimUtility, JumpingToTheEndOfAStateTakesEffectInTheSameFramesAnimatorPhase) {
    testkit::TestWorld world;
    testkit::CharacterAnimatorFixture fx;
    Animator* animator = fx.SpawnAnimator(world);
    // Sits on the animator's own object, so one world step runs its Update and then the animator.
    auto* jumper = animator->gameObject()->AddComponent<Jumper>();
    jumper->animator = animator;
    int ends = 0;
    const NotifyEndOfAnim::Handle handle = NotifyEndOfAnim::Subscribe([&] { ++ends; });
    world.Step();
    animator->SetTrigger("custom");
    world.Step(15);  // into Custom, past the blend, not yet at its end (0.5 s)
    ASSERT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, StateHashOf("Custom"));
    ASSERT_FALSE(animator->IsInTransition(0));
    ASSERT_EQ(ends, 0);

    WriteLog log;
    jumper->jump = true;
    world.Step();
    // A single step covers both the jump and the exit from Custom. If the jump took effect a frame
    // late, the count would still be 0 here.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, StateHashOf("Idle"));
    ASSERT_EQ(WrittenNames(AnimatorWriteKind::Play), (std::vector<std::string>{"Custom"}));
    for (const engine::AnimatorWrite& w : Animator::WriteLog())
        if (w.kind == AnimatorWriteKind::Play) {
            // The jump is a Play of the current state at normalized time 1, its end, on layer 0.
            // The animator then leaves the state through its normal exit, which is what sends the
            // end notice.
            EXPECT_FLOAT_EQ(w.value, 1.0f);
            EXPECT_EQ(w.layer, 0);
        }
    // Further frames must not repeat the notice, as a jump that was left pending would.
    world.Step(3);
    EXPECT_EQ(ends, 1);
    NotifyEndOfAnim::Unsubscribe(handle);
}
