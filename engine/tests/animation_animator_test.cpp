// The animator: parameters and triggers, Play and exit time, state timing, blended transitions, state
// behaviour instances, override controllers and rebinding, and where the update sits in the frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_override_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/instantiate.h"
#include "testkit/animation_fixture.h"
#include "testkit/case_name.h"
#include "testkit/test_world.h"

using namespace engine;
using testkit::CountingBehaviour;
using Strings = std::vector<std::string>;

namespace {

constexpr float kFrame = 0.1f;
constexpr float kTolerance = 1e-5f;

// The members are initialised in the order of declaration: the world and the fixture must exist
// before SpawnAnimator uses both, and they outlive nothing that is declared above them. A step is
// 0.1 s.
class AnimatorTest : public ::testing::Test {
  protected:
    testkit::TestWorld world{kFrame};
    testkit::AnimationFixture fixture;
    Animator* animator = fixture.SpawnAnimator(world);

    // States are compared by the hash of their short name, which Hash computes from the text.
    int Current(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).shortNameHash; }
    static int Hash(const char* name) { return Animator::StringToHash(name); }
};

// ---- Parameters ----------------------------------------------------------------------------------------

using AnimatorParameters = AnimatorTest;

// The first step lets the animator enter its default state, so the trigger is then tested from
// Idle. A single step both takes the transition and clears the trigger.
TEST_F(AnimatorParameters, ATriggerIsResetByTheTransitionThatFiresOnIt) {
    world.Step();
    animator->SetTrigger("wave");
    world.Step();
    EXPECT_EQ(Hash("Wave"), Current());
    EXPECT_FALSE(animator->GetBool("wave"));
}

// In Walk no transition tests "wave", so three updates pass without using the trigger up, and only
// ResetTrigger clears it. Setting it by hash and clearing it by name shows that both reach the
// same parameter.
TEST_F(AnimatorParameters, ATriggerNoTransitionTestsStaysSetUntilReset) {
    animator->SetBool("walk", true);
    world.Step(5);  // the 0.25 s blend into Walk is over
    ASSERT_EQ(Hash("Walk"), Current());
    ASSERT_FALSE(animator->IsInTransition(0));

    animator->SetTrigger(Hash("wave"));
    world.Step(3);
    EXPECT_TRUE(animator->GetBool("wave"));
    EXPECT_EQ(Hash("Walk"), Current());
    animator->ResetTrigger("wave");
    EXPECT_FALSE(animator->GetBool("wave"));
}

// ResetTrigger on a bool leaves the value alone and logs no warning. A write to an unknown name
// gives one warning and is not recorded as a write.
TEST_F(AnimatorParameters, ResetTriggerOnABoolDoesNothingAndUnknownNamesWarnOnce) {
    animator->SetBool("idle", true);
    animator->ResetTrigger("idle");
    EXPECT_TRUE(animator->GetBool("idle"));
    EXPECT_EQ(0, world.log().Count(LogLevel::Warning));

    Animator::SetWriteLogEnabled(true);
    animator->SetBool("nowhere", true);
    EXPECT_EQ(1, world.log().Count(LogLevel::Warning, "'nowhere' does not exist"));
    // The total over all levels is 1 as well, so the warning is not accompanied by a line of
    // another level.
    EXPECT_EQ(1, static_cast<int>(world.log().Lines().size()));
    EXPECT_TRUE(Animator::WriteLog().empty());
    EXPECT_FALSE(animator->GetBool("walk"));
}

// Two equal writes in a row both appear, and writes by hash are recorded under the parameter's
// name. Play is part of the same log, with the state as its name and the requested time as its
// value.
TEST_F(AnimatorParameters, WritesAreLoggedInOrderEvenWhenTheValueIsUnchanged) {
    Animator::SetWriteLogEnabled(true);
    animator->SetBool("idle", true);
    animator->SetBool(Hash("idle"), true);
    animator->SetFloat("speedMul", 2.0f);
    animator->SetTrigger("wave");
    animator->ResetTrigger("wave");
    animator->Play("Point", 1, 0.5f);
    Strings writes;
    // to_string(2.0f) is "2.000000", so the first three characters give "2.0".
    for (const AnimatorWrite& w : Animator::WriteLog())
        writes.push_back(w.name + "=" + std::to_string(w.value).substr(0, 3));
    EXPECT_EQ((Strings{"idle=1.0", "idle=1.0", "speedMul=2.0", "wave=1.0", "wave=0.0", "Point=0.5"}), writes);
    // The value 0.0 alone would not tell a reset trigger from a bool set to false; the kind does.
    EXPECT_EQ(AnimatorWriteKind::ResetTrigger, Animator::WriteLog()[4].kind);
    EXPECT_EQ(1, Animator::WriteLog()[5].layer);
}

// Both parameters are bools. Neither the float 1.0 nor the trigger is converted to true, and each
// attempt has its own warning.
TEST_F(AnimatorParameters, AWriteOfTheWrongKindWarnsAndChangesNothing) {
    animator->SetFloat("walk", 1.0f);
    animator->SetTrigger("idle");
    EXPECT_FALSE(animator->GetBool("walk"));
    EXPECT_FALSE(animator->GetBool("idle"));
    EXPECT_EQ(1, world.log().Count(LogLevel::Warning, "'walk' is a bool"));
    EXPECT_EQ(1, world.log().Count(LogLevel::Warning, "'idle' is a bool"));
}

// ---- Play and exit time --------------------------------------------------------------------------------

using AnimatorPlay = AnimatorTest;

// Normalised time 1 is the end of the clip, so the exit-time transition is due as soon as the play
// is applied. One step is enough to reach Idle, and Idle starts at exactly 0.
TEST_F(AnimatorPlay, ForcingAStateToItsEndLeavesThroughItsExitTimeInTheSameUpdate) {
    animator->Play("Wave", 0, 0.0f);
    world.Step();
    ASSERT_EQ(Hash("Wave"), Current());
    // Cleared here so that the "enter Wave" of the first play is gone. Its absence from the final
    // list then shows that playing the current state again does not enter it again.
    CountingBehaviour::Journal().clear();

    animator->Play(Hash("Wave"), 0, 1.0f);
    world.Step();
    EXPECT_EQ(Hash("Idle"), Current());
    EXPECT_FLOAT_EQ(0.0f, animator->GetCurrentAnimatorStateInfo(0).normalizedTime);
    EXPECT_EQ((Strings{"exit Wave", "enter Idle"}), CountingBehaviour::Events(animator));
}

// Idle lasts one second, so three steps of 0.1 s give 0.3. The update that applies the play lands
// on 0.75 without adding its own 0.1, and the next one gives 0.85. No exit or enter is reported,
// as the state never changed.
TEST_F(AnimatorPlay, PlayingTheCurrentStateOnlySetsItsTimeExactly) {
    world.Step(3);
    CountingBehaviour::Journal().clear();
    animator->Play("Idle", 0, 0.75f);
    EXPECT_NEAR(0.3f, animator->GetCurrentAnimatorStateInfo(0).normalizedTime,
                kTolerance);  // not before the update
    world.Step();
    EXPECT_EQ(Hash("Idle"), Current());
    // Compared exactly, not within the tolerance: the requested time must arrive unchanged.
    EXPECT_EQ(0.75f, animator->GetCurrentAnimatorStateInfo(0).normalizedTime);
    EXPECT_TRUE(CountingBehaviour::Events(animator).empty());
    world.Step();
    EXPECT_NEAR(0.85f, animator->GetCurrentAnimatorStateInfo(0).normalizedTime, kTolerance);
}

// Point exists only on layer 1, so a play with layer -1 has to find it there. The two plays on
// layer 0 and the one on layer 1 do not displace each other across layers.
TEST_F(AnimatorPlay, LayerMinusOneTakesTheFirstLayerWithTheStateAndTheLastPlayWins) {
    EXPECT_FALSE(animator->HasState(0, Hash("Point")));
    EXPECT_TRUE(animator->HasState(1, Hash("Point")));
    EXPECT_FALSE(animator->HasState(2, Hash("Point")));

    animator->SetBool("walk", true);
    animator->Play("Wave");
    animator->Play("Walk", -1, 0.5f);  // the last play of the frame on a layer wins
    animator->Play("Point", -1, 0.25f);
    world.Step();
    EXPECT_EQ(Hash("Walk"), Current(0));
    EXPECT_EQ(0.5f, animator->GetCurrentAnimatorStateInfo(0).normalizedTime);
    EXPECT_EQ(Hash("Point"), Current(1));
    EXPECT_EQ(0.25f, animator->GetCurrentAnimatorStateInfo(1).normalizedTime);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Point"));
    // The default states were never entered: the plays came first.
    EXPECT_EQ((Strings{"enter Walk", "enter Point"}), CountingBehaviour::Events(animator));

    // The warning comes from the call itself; no step is needed for it.
    animator->Play("Nowhere");
    EXPECT_EQ(1, world.log().Count(LogLevel::Warning, "no state 'Nowhere' in any layer"));
}

// ---- Timing --------------------------------------------------------------------------------------------

struct TimingCase {
    const char* name;
    // In seconds; 0 stands for a state without a clip, which counts as one second long.
    float clipLength;
    bool loop;
    float stateSpeed;
    // Becomes the default of the "mul" parameter, which the state uses as its speed parameter.
    float multiplier;
    float animatorSpeed;
    float timeScale;
    bool disabled;
    int frames;
    // Not wrapped at 1, for looping and one-shot clips alike.
    float normalizedTime;
    // Does not depend on the animator's speed, the time scale or the enabled flag.
    float length;
};

class AnimatorTiming : public ::testing::TestWithParam<TimingCase> {};

// Builds a controller with a single state instead of using the fixture's, so that clip, speeds and
// parameter come from the row alone.
TEST_P(AnimatorTiming, NormalisedTimeAndLength) {
    const TimingCase& c = GetParam();
    testkit::TestWorld world(kFrame);
    testkit::RegisterAnimationFixtureTypes();
    auto* controller = testkit::MakeAsset<AnimatorController>("Timing");
    testkit::AddParameter(*controller, "mul", AnimatorControllerParameterType::Float, c.multiplier);
    auto& layer = testkit::AddLayer(*controller, "Base", "S");
    auto& state = testkit::AddState(
        layer, "S", c.clipLength > 0.0f ? testkit::MakeClip("S", c.clipLength, c.loop) : nullptr);
    state.speed = c.stateSpeed;
    state.speedParameter = "mul";
    auto* animator = world.Spawn<Animator>("A");
    animator->SetRuntimeAnimatorController(controller);
    animator->speed = c.animatorSpeed;
    animator->SetEnabled(!c.disabled);
    Time::SetTimeScale(c.timeScale);

    world.Step(c.frames);
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_NEAR(c.normalizedTime, info.normalizedTime, kTolerance);
    EXPECT_NEAR(c.length, info.length, kTolerance);
    // A state without a clip reports no loop, whatever the row asks for.
    EXPECT_EQ(c.loop && c.clipLength > 0.0f, info.loop);
}

// LoopGrowsPastOne runs 10 * 0.1 = 1 s of a 0.4 s clip, hence 2.5. In the two rows that hold, the
// time stays at 0 while the length is still reported as 0.4.
INSTANTIATE_TEST_SUITE_P(
    Animator, AnimatorTiming,
    ::testing::Values(
        // clip length, loop, state speed, multiplier, animator speed, time scale, disabled, frames
        //   -> normalised time, length
        TimingCase{"OneShotHalfway", 0.8f, false, 1.0f, 1.0f, 1.0f, 1.0f, false, 4, 0.5f, 0.8f},
        TimingCase{"LoopGrowsPastOne", 0.4f, true, 1.0f, 1.0f, 1.0f, 1.0f, false, 10, 2.5f, 0.4f},
        TimingCase{"OneShotGrowsPastOne", 0.4f, false, 1.0f, 1.0f, 1.0f, 1.0f, false, 6, 1.5f, 0.4f},
        TimingCase{"HalfSpeedDoublesLength", 0.4f, false, 0.5f, 1.0f, 1.0f, 1.0f, false, 4, 0.5f, 0.8f},
        TimingCase{"MultiplierHalvesLength", 0.4f, true, 1.0f, 2.0f, 1.0f, 1.0f, false, 4, 2.0f, 0.2f},
        TimingCase{"AnimatorSpeedLeavesLength", 0.4f, true, 1.0f, 1.0f, 2.0f, 1.0f, false, 4, 2.0f, 0.4f},
        TimingCase{"NoClipIsOneSecond", 0.0f, false, 1.0f, 1.0f, 1.0f, 1.0f, false, 5, 0.5f, 1.0f},
        TimingCase{"TimeScaleZeroHolds", 0.4f, true, 1.0f, 1.0f, 1.0f, 0.0f, false, 5, 0.0f, 0.4f},
        TimingCase{"DisabledHolds", 0.4f, true, 1.0f, 1.0f, 1.0f, 1.0f, true, 5, 0.0f, 0.4f}),
    testkit::CaseName());

// ---- Blended transitions -------------------------------------------------------------------------------

using AnimatorTransition = AnimatorTest;

// Each frame becomes one line of text: whether a blend runs, current state, slash, next state,
// then the events of that frame. Idle stays the current state during the whole blend although Walk
// has been entered. Counting the frame that fires as 0, the blend stands at 0, 0.1 and 0.2 s, and
// 0.3 s is past its end.
TEST_F(AnimatorTransition, ABlendEntersItsDestinationAtOnceAndLeavesItsSourceAtTheEnd) {
    world.Step();
    CountingBehaviour::Journal().clear();
    animator->SetBool("walk", true);

    Strings frames;
    for (int frame = 0; frame < 5; ++frame) {
        world.Step();
        const bool blending = animator->IsInTransition(0);
        // Outside a blend there is no next state and its name comes out empty, which is why the
        // settled lines end in a bare slash.
        std::string line = std::string(blending ? "blend " : "") + Animator::HashToString(Current()) + "/" +
                           Animator::HashToString(animator->GetNextAnimatorStateInfo(0).shortNameHash);
        for (const std::string& e : CountingBehaviour::Events(animator)) line += " " + e;
        // Emptied in each round so that an event is listed only in the frame in which it happened.
        CountingBehaviour::Journal().clear();
        frames.push_back(line);
    }
    // 0.25 s at 0.1 s a frame: the blend runs over three frames.
    EXPECT_EQ((Strings{"blend Idle/Walk enter Walk", "blend Idle/Walk", "blend Idle/Walk", "Walk/ exit Idle",
                       "Walk/"}),
              frames);
}

// The step before the journal is cleared starts the blend, so the last one is an ordinary frame
// within it. A layer finishes its updates and then its moves, source state before destination,
// before the next layer begins.
TEST_F(AnimatorTransition, BothStatesOfABlendGetUpdateAndMoveCallbacks) {
    world.Step();
    animator->SetBool("walk", true);
    world.Step();
    CountingBehaviour::Journal().clear();
    world.Step();
    // The extra argument adds the update and move events; without it Events lists only enters and
    // exits.
    EXPECT_EQ((Strings{"update Idle", "update Walk", "move Idle", "move Walk", "update Rest", "move Rest"}),
              CountingBehaviour::Events(animator, true));
}

// ---- State behaviours ----------------------------------------------------------------------------------

using AnimatorBehaviours = AnimatorTest;

// Two animators share one controller but not the behaviour instances. Only the first gets the
// trigger, so only its Idle counts an exit, while the other's Idle stays entered.
TEST_F(AnimatorBehaviours, EachAnimatorHasItsOwnInstancesWithTheAssetsFields) {
    Animator* other = fixture.SpawnAnimator(world, "Other");
    EXPECT_EQ(10u, CountingBehaviour::Instances().size());  // five states, two animators
    world.Step();
    animator->SetTrigger("wave");
    world.Step();

    CountingBehaviour* mine = CountingBehaviour::Find(animator, "Idle");
    CountingBehaviour* theirs = CountingBehaviour::Find(other, "Idle");
    ASSERT_NE(nullptr, mine);
    ASSERT_NE(nullptr, theirs);
    EXPECT_NE(mine, theirs);
    EXPECT_EQ(1, mine->enters);
    EXPECT_EQ(1, mine->exits);
    EXPECT_EQ(1, theirs->enters);
    EXPECT_EQ(0, theirs->exits);
    EXPECT_EQ(1, CountingBehaviour::Find(animator, "Wave")->enters);
    // The second animator never entered Wave, so no instance is found under that name, although
    // the ten counted above include it.
    EXPECT_EQ(nullptr, CountingBehaviour::Find(other, "Wave"));
}

// The original is moved into Walk first, so that a copied run-time state would show. The copy
// keeps the controller, but its parameters are at their defaults and it stands in Idle before any
// step.
TEST_F(AnimatorBehaviours, ACopyOfTheObjectBindsAfreshWithItsOwnInstances) {
    animator->SetBool("walk", true);
    world.Step(6);
    auto* copy = Instantiate(animator);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(fixture.controller, copy->runtimeAnimatorController());
    // Five for each of the two animators: the copy made its own instances during the Instantiate
    // call.
    EXPECT_EQ(10u, CountingBehaviour::Instances().size());
    EXPECT_FALSE(copy->GetBool("walk"));
    EXPECT_EQ(Hash("Idle"), copy->GetCurrentAnimatorStateInfo(0).shortNameHash);
    world.Step();
    // The enter callbacks wait for the copy's first update, even though its current state could
    // already be read.
    EXPECT_EQ((Strings{"enter Idle", "enter Rest"}), CountingBehaviour::Events(copy));
}

// Destroys the animator's object from inside a callback. Both callbacks add to the same counter,
// so a total above 1 means that something was still called after the destroy.
class Destroyer : public StateMachineBehaviour {
  public:
    // Shared by all instances and not reset by the world, so a test sets it to 0 before counting.
    static inline int calls = 0;
    void OnStateUpdate(Animator* animator, const AnimatorStateInfo&, int) override {
        ++calls;
        Object::Destroy(animator->gameObject());
    }
    void OnStateMove(Animator*, const AnimatorStateInfo&, int) override { ++calls; }
};

// Assigns the animator's own controller again from inside an enter callback, which makes a new
// binding. "walk" is set just before, so that a value surviving from the old binding would be
// seen.
class Rebinder : public StateMachineBehaviour {
  public:
    void OnStateEnter(Animator* animator, const AnimatorStateInfo&, int) override {
        animator->SetBool("walk", true);
        animator->SetRuntimeAnimatorController(animator->runtimeAnimatorController());
    }
};

// Covers two ways in which an animator's binding can vanish under a running update. The position
// in the behaviour list matters in both: Destroyer stands before Idle's counting behaviour,
// Rebinder after Rest's.
TEST_F(AnimatorBehaviours, AnAnimatorDestroyedOrReboundByACallbackStopsCallingBack) {
    TypeRegistry::Register<Destroyer>("tests.Destroyer", "tests").Base<StateMachineBehaviour>();
    TypeRegistry::Register<Rebinder>("tests.Rebinder", "tests").Base<StateMachineBehaviour>();
    fixture.controller->layers[0].states[0].behaviours.insert(
        fixture.controller->layers[0].states[0].behaviours.begin(), {"tests.Destroyer", {}});
    fixture.controller->layers[1].states[0].behaviours.push_back({"tests.Rebinder", {}});
    fixture.controller->Rebuild();

    // Destroyed in the first update callback of layer 0: no move callback, nothing of layer 1.
    Destroyer::calls = 0;
    world.Step();
    EXPECT_EQ(1, Destroyer::calls);
    // Destroyer has no enter callback, so "enter Idle" is still recorded. It then comes first in
    // the update callbacks, and the counting behaviour behind it never gets to record "update
    // Idle".
    EXPECT_EQ((Strings{"enter Idle"}), CountingBehaviour::Events(nullptr, true));

    // Rebound by an enter callback of layer 1: the update stops, the new binding starts afresh.
    fixture.controller->layers[0].states[0].behaviours.erase(
        fixture.controller->layers[0].states[0].behaviours.begin());
    fixture.controller->Rebuild();
    Animator* rebound = fixture.SpawnAnimator(world, "Rebound");
    CountingBehaviour::Journal().clear();
    world.Step();
    // False shows that the value written just before the rebind went away with the old binding.
    EXPECT_FALSE(rebound->GetBool("walk"));
    // Layer 0 had run completely before layer 1 entered Rest. The missing "update Rest" and "move
    // Rest" show that the update stopped there.
    EXPECT_EQ((Strings{"enter Idle", "update Idle", "move Idle", "enter Rest"}),
              CountingBehaviour::Events(rebound, true));
}

// ---- Override controllers and rebinding ----------------------------------------------------------------

using AnimatorOverride = AnimatorTest;

// Overrides are keyed by the name of the base controller's clip. An animator takes up a new one
// only when it is bound again, so the length is measured before and after that.
TEST_F(AnimatorOverride, ReplacingAPlaceholderClipChangesItsStateAfterTheRebind) {
    auto* overrides = testkit::MakeAsset<AnimatorOverrideController>("Overrides");
    overrides->SetBaseController(fixture.controller);
    EXPECT_TRUE(overrides->isOverride());
    EXPECT_FALSE(fixture.controller->isOverride());
    EXPECT_TRUE(overrides->HasEntry("Wave"));
    EXPECT_FALSE(overrides->HasEntry("Custom"));
    EXPECT_EQ(4u, overrides->entries().size());

    animator->SetRuntimeAnimatorController(overrides);
    ASSERT_EQ(overrides, animator->runtimeAnimatorController());
    // Restarts Wave and steps once, since a play takes effect only in the next update and the
    // length belongs to the current state.
    auto lengthOfWave = [&] {
        animator->Play("Wave", 0, 0.0f);
        world.Step();
        return animator->GetCurrentAnimatorStateInfo(0).length;
    };
    EXPECT_NEAR(0.8f, lengthOfWave(), kTolerance);

    // The base controller has no clip of this name, so the call is refused with a warning and no
    // entry is added.
    EXPECT_FALSE(overrides->SetOverride("Custom", testkit::MakeClip("Dance", 3.0f, false)));
    EXPECT_EQ(1, world.log().Count(LogLevel::Warning, "no entry for the clip 'Custom'"));
    ASSERT_TRUE(overrides->SetOverride("Wave", testkit::MakeClip("LongWave", 1.6f, false)));
    EXPECT_NEAR(0.8f, lengthOfWave(), kTolerance);  // bound animators keep their clips until rebound
    // Assigning the same controller again is not skipped as a change to nothing; it is what forces
    // the rebind.
    animator->SetRuntimeAnimatorController(animator->runtimeAnimatorController());
    EXPECT_NEAR(1.6f, lengthOfWave(), kTolerance);
    EXPECT_NEAR(1.0f, animator->GetCurrentAnimatorStateInfo(1).length, kTolerance);  // other states untouched
}

// Six steps are 0.6 s, well past the blend into Walk, so the parameters, both layers and the time
// all differ from their starting values. The checks after the assignment run without a step: the
// reset happens inside the call.
TEST_F(AnimatorOverride, AssigningAControllerResetsParametersAndLayers) {
    animator->SetFloat("speedMul", 3.0f);
    animator->SetBool("walk", true);
    animator->Play("Point", 1, 0.5f);
    world.Step(6);
    ASSERT_EQ(Hash("Walk"), Current());

    Animator::SetWriteLogEnabled(true);
    CountingBehaviour::Journal().clear();
    animator->SetRuntimeAnimatorController(fixture.controller);
    EXPECT_EQ(AnimatorWriteKind::Controller, Animator::WriteLog().back().kind);
    EXPECT_FALSE(animator->GetBool("walk"));
    // Back to the default held by the controller, not to 0.
    EXPECT_EQ(1.0f, animator->GetFloat("speedMul"));
    EXPECT_EQ(Hash("Idle"), Current(0));
    EXPECT_EQ(Hash("Rest"), Current(1));
    EXPECT_EQ(0.0f, animator->GetCurrentAnimatorStateInfo(0).normalizedTime);
    EXPECT_FALSE(animator->IsInTransition(0));
    // New instances: the old ones are not told about the rebind, the new ones enter the defaults.
    world.Step();
    EXPECT_EQ((Strings{"enter Idle", "enter Rest"}), CountingBehaviour::Events(animator));
    // Two would mean that the old instance, which had already entered Idle, was still in use.
    EXPECT_EQ(1, CountingBehaviour::Find(animator, "Idle")->enters);
}

// ---- Place in the frame --------------------------------------------------------------------------------

Strings g_order;

// Marks the point in the frame where the animator calls its state behaviours.
class OrderStateProbe : public StateMachineBehaviour {
  public:
    void OnStateUpdate(Animator*, const AnimatorStateInfo&, int) override {
        g_order.push_back("state update");
    }
};

// Records one entry per frame: yielding nullptr suspends it until the next frame. It has no end of
// its own and lives as long as the behaviour that started it.
Routine EveryFrame() {
    for (;;) {
        g_order.push_back("routine");
        co_yield nullptr;
    }
}

// Marks the ordinary update, the late update and, through the routine started in Start, the point
// at which routines resume.
class OrderProbe : public Behaviour {
  public:
    void Start() override { StartCoroutine(EveryFrame()); }
    void Update() override { g_order.push_back("update"); }
    void LateUpdate() override { g_order.push_back("late"); }
};

// Fixes where the animator sits in the frame: state callbacks see what updates and routines have
// just written, and late updates see the animator's result.
TEST(AnimatorFrame, UpdatesAndRoutinesRunBeforeStateCallbacksAndThoseBeforeLateUpdates) {
    testkit::TestWorld world;
    testkit::RegisterAnimationFixtureTypes();
    TypeRegistry::Register<OrderStateProbe>("tests.OrderStateProbe", "tests").Base<StateMachineBehaviour>();
    auto* controller = testkit::MakeAsset<AnimatorController>("Order");
    auto& layer = testkit::AddLayer(*controller, "Base", "S");
    testkit::AddState(layer, "S", nullptr, false).behaviours.push_back({"tests.OrderStateProbe", {}});
    // The probe is made after the animator, so creation order cannot explain the result.
    world.Spawn<Animator>("A")->SetRuntimeAnimatorController(controller);
    world.Spawn<OrderProbe>("P");
    world.Step();
    // The first step also runs Start, which launches the routine. Clearing the journal leaves the
    // second step, an ordinary frame, as the only one compared.
    g_order.clear();
    world.Step();
    // The whole list is compared, so it also proves that each of the four ran exactly once.
    EXPECT_EQ((Strings{"update", "routine", "state update", "late"}), g_order);
}

}  // namespace
