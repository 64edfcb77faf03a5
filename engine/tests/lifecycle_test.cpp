// Object lifecycle: set-up, enable, start, steps, execution order, activation and destruction.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/execution_order.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "testkit/counting_allocator.h"
#include "testkit/test_world.h"

using namespace engine;

namespace {

// Runs small probe components through a test world and checks which callbacks the engine calls,
// how often and in what order. Recorder appends its tag and the callback's name to g_calls; a test
// builds objects, steps the world frame by frame and compares the whole list or counts single
// entries. The list is global and outlives a test, so the fixture empties it before each one, and
// many tests empty it again after building their objects to see only what follows. Probes that
// need a number instead of an order keep their own counters.
std::vector<std::string> g_calls;

class Recorder : public Behaviour {
  public:
    // Empty until assigned. On an active object Awake and OnEnable run before anyone can assign
    // it, so they are logged as ".Awake" and ".OnEnable".
    std::string tag;
    void Awake() override { g_calls.push_back(tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag + ".Start"); }
    void Update() override { g_calls.push_back(tag + ".Update"); }
    void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
};

// Early and Late add nothing to Recorder; they exist as separate types because execution order is
// set per type.
class Early : public Recorder {};
class Late : public Recorder {};

// Adds a Recorder to its own object during its first Update.
class Spawner : public Behaviour {
  public:
    // Doubles as the "already done" flag: without the null check in Update a new Recorder would be
    // added every frame.
    Recorder* spawned = nullptr;
    void Update() override {
        if (spawned == nullptr) {
            spawned = gameObject()->AddComponent<Recorder>();
            // The child's Awake and OnEnable are already logged untagged here; its Start and
            // Update come later and carry "child".
            spawned->tag = "child";
        }
    }
};

class OnlyStart : public Behaviour {
  public:
    void Start() override {}
};

// Assigns the tag only after Spawn returns, so on an active object just the calls from Start
// onwards show it.
template <class T>
T* Make(testkit::TestWorld& world, const std::string& tag, GameObject* parent = nullptr) {
    // Tag before set-up would be nicer; components record the default tag in Awake, so tests that
    // read Awake use Recorder's empty tag where it matters.
    T* r = world.Spawn<T>(tag, parent);
    r->tag = tag;
    return r;
}

// Compares the whole entry, tag included, and counts only what was logged since the last clear.
int CountOf(const std::string& call) {
    int n = 0;
    for (const auto& c : g_calls) n += c == call ? 1 : 0;
    return n;
}

class Lifecycle : public ::testing::Test {
  protected:
    void SetUp() override { g_calls.clear(); }
    // GoogleTest builds a new fixture object for each test, so every test gets its own world.
    testkit::TestWorld world;
};

}  // namespace

TEST_F(Lifecycle, AddComponentRunsSetUpAndEnableBeforeReturning) {
    GameObject* go = world.Create("a");
    go->AddComponent<Recorder>();
    // No frame has been stepped, so both calls must have come from inside AddComponent.
    EXPECT_EQ(g_calls, (std::vector<std::string>{".Awake", ".OnEnable"}));
}

TEST_F(Lifecycle, StartRunsOnceBeforeTheFirstUpdate) {
    Make<Recorder>(world, "r");
    // Drops the untagged set-up calls that Make caused, so the list below begins with Start.
    g_calls.clear();
    world.Step(2);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    auto* spawner = world.Spawn<Spawner>("s");
    world.Step();
    ASSERT_NE(spawner->spawned, nullptr);
    // The child joined while the Update pass was running, so this frame gives it neither Start nor
    // Update; the next gives it one of each.
    EXPECT_EQ(CountOf("child.Start"), 0);
    EXPECT_EQ(CountOf("child.Update"), 0);
    world.Step();
    EXPECT_EQ(CountOf("child.Start"), 1);
    EXPECT_EQ(CountOf("child.Update"), 1);
}

TEST_F(Lifecycle, OnlyTypesThatDefineAStepAreVisited) {
    auto* plain = world.Spawn<OnlyStart>("plain");
    EXPECT_FALSE(HasCallback(plain->callbacks(), Callback::Update));
    EXPECT_TRUE(HasCallback(world.Spawn<Recorder>("r")->callbacks(), Callback::Update));
    EXPECT_TRUE(HasCallback(world.Spawn<Recorder>("r")->callbacks(), Callback::LateUpdate));
    EXPECT_FALSE(HasCallback(world.Spawn<Recorder>("r")->callbacks(), Callback::FixedUpdate));
}

TEST_F(Lifecycle, ExecutionOrderBeatsCreationOrderAndTiesKeepCreationOrder) {
    // A lower number runs earlier, so "early" goes first although "late1" was created before it.
    ExecutionOrder::Set<Early>(-10);
    Make<Late>(world, "late1");
    Make<Early>(world, "early");
    Make<Late>(world, "late2");
    // This frame uses up the three Start calls, leaving only steps in the list compared below.
    world.Step();
    g_calls.clear();
    world.Step();
    // The order holds in both passes, and the Update pass finishes for all components before
    // LateUpdate begins.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"early.Update", "late1.Update", "late2.Update", "early.LateUpdate",
                                        "late1.LateUpdate", "late2.LateUpdate"}));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesTheSubtreeAndReactivatingEnablesIt) {
    GameObject* parent = world.Create("parent");
    auto* child = Make<Recorder>(world, "child", parent);
    auto* disabled = Make<Recorder>(world, "off", parent);
    // Switches off the component's own flag, which the parent's activation must leave alone: "off"
    // stays silent in both directions.
    disabled->SetEnabled(false);
    world.Step();
    g_calls.clear();

    parent->SetActive(false);
    // "off" was disabled already, so it gets no second OnDisable.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child.OnDisable"}));
    EXPECT_FALSE(child->isActiveAndEnabled());
    g_calls.clear();
    world.Step();
    EXPECT_TRUE(g_calls.empty());

    parent->SetActive(true);
    world.Step();
    // Start ran in the first step and is not repeated when the object comes back.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child.OnEnable", "child.Update", "child.LateUpdate"}));
    EXPECT_EQ(CountOf("child.Start"), 0);
}

// Switches another object on from its own enable callback, while its parent's activation is under way.
class SwitchOnOther : public Recorder {
  public:
    GameObject* other = nullptr;
    void OnEnable() override {
        Recorder::OnEnable();
        // The check is needed because OnEnable first runs inside Spawn, before the test has had a
        // chance to set other.
        if (other != nullptr) other->SetActive(true);
    }
};

TEST_F(Lifecycle, AnActivationInsideAnEnableCallbackLeavesTheOuterOneWhole) {
    GameObject* other = world.Create("other");
    Make<Recorder>(world, "o1", other);
    Make<Recorder>(world, "o2", other);
    other->SetActive(false);
    GameObject* parent = world.Create("parent");
    Make<SwitchOnOther>(world, "a", parent)->other = other;
    Make<Recorder>(world, "b", parent);
    Make<Recorder>(world, "c", parent);
    parent->SetActive(false);
    world.Step();
    g_calls.clear();

    parent->SetActive(true);
    // The nested activation runs to its end at the point where a asked for it; then the outer one
    // goes on with b and c, skipping and repeating nobody.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnEnable", "o1.OnEnable", "o2.OnEnable", "b.OnEnable",
                                                 "c.OnEnable"}));
}

class Counter : public Behaviour {
  public:
    // A balance and not a total: 1 while enabled, 0 while disabled. A missed or doubled callback
    // shifts it for good.
    int enables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { --enables; }
};

TEST_F(Lifecycle, ShowingAndHidingAPartEveryFrameAllocatesNothingOnceWarm) {
    GameObject* part = world.Create("part");
    std::vector<Counter*> counters;
    for (int i = 0; i < 4; ++i) {
        GameObject* child = world.Create("piece", part);
        counters.push_back(child->AddComponent<Counter>());
        world.Create("leaf", child)->AddComponent<Counter>();
    }
    world.Step();
    // One full off and on cycle before counting, so that storage which grows on first use has
    // already grown.
    part->SetActive(false);
    part->SetActive(true);

    // Counting covers the scope's lifetime, so it is opened only after the objects and the
    // counters vector are built.
    const testkit::AllocationScope scope;
    for (int frame = 0; frame < 10; ++frame) {
        part->SetActive(false);
        part->SetActive(true);
    }
    EXPECT_EQ(scope.Count(), 0u);
    for (const Counter* counter : counters) EXPECT_EQ(counter->enables, 1);
}

TEST_F(Lifecycle, SetUpOnAnInactiveObjectWaitsUntilItBecomesActive) {
    GameObject* go = world.Create("sleeper");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    EXPECT_FALSE(r->hasAwoken());
    EXPECT_TRUE(g_calls.empty());
    // Switching the object on runs the postponed set-up at once, without a frame, and keeps Awake
    // before OnEnable.
    go->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{".Awake", ".OnEnable"}));
}

TEST_F(Lifecycle, ComponentDisabledBeforeItsFirstFrameStartsWhenFirstEnabled) {
    auto* r = Make<Recorder>(world, "r");
    // OnEnable has already run by now, but Start is still due; it waits through the two disabled
    // frames and then runs in the same frame as the first Update.
    r->SetEnabled(false);
    world.Step(2);
    EXPECT_EQ(CountOf("r.Start"), 0);
    r->SetEnabled(true);
    world.Step();
    EXPECT_EQ(CountOf("r.Start"), 1);
    EXPECT_EQ(CountOf("r.Update"), 1);
}

TEST_F(Lifecycle, DestroyIsCarriedOutAtTheEndOfTheFrame) {
    GameObject* parent = world.Create("parent");
    auto* child = Make<Recorder>(world, "child", parent);
    Ref<Recorder> childRef(child);
    Ref<GameObject> parentRef(parent);
    world.Step();
    g_calls.clear();

    Object::Destroy(parent);
    EXPECT_TRUE(childRef);  // alive until the end of the frame
    // Only the parent was marked; the child and its component go with it when this frame ends.
    world.Step();
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(parentRef);
    // A dead Ref tests false and also compares equal to nullptr.
    EXPECT_EQ(childRef, nullptr);
    // No step after the request; disable, then destroy, once.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"}));
    // Another frame shows that the request was used up and does not notify twice.
    world.Step();
    EXPECT_EQ(CountOf("child.OnDestroy"), 1);
}

TEST_F(Lifecycle, DestroyImmediateKillsRefsAtOnceAndNotifiesOnce) {
    auto* r = Make<Recorder>(world, "r");
    Ref<Recorder> ref(r);
    Ref<Transform> transformRef(r->transform());
    // Takes the object's components, transform included, with it before returning. The pointer r
    // must not be used after this, so the checks go through the Refs.
    Object::DestroyImmediate(r->gameObject());
    EXPECT_FALSE(ref);
    EXPECT_FALSE(transformRef);
    EXPECT_EQ(CountOf("r.OnDestroy"), 1);
    EXPECT_NE(ref.Describe().find("r"), std::string::npos);  // a dead Ref still names its target
    world.Step();
    EXPECT_EQ(CountOf("r.Update"), 0);
}

TEST_F(Lifecycle, DestroyingAComponentKeepsTheObject) {
    auto* r = Make<Recorder>(world, "r");
    // Fetched before the destroy, since r cannot be asked for its object afterwards.
    GameObject* go = r->gameObject();
    Object::Destroy(r);
    world.Step();
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(go->components().size(), 1u);  // the transform
    EXPECT_EQ(CountOf("r.Update"), 0);
}

TEST_F(Lifecycle, ObjectDestroyedBeforeStartNeverStarts) {
    auto* r = Make<Recorder>(world, "r");
    // The object still exists when the next frame begins, yet its pending Start must be dropped.
    Object::Destroy(r->gameObject());
    world.Step();
    EXPECT_EQ(CountOf("r.Start"), 0);
}

TEST_F(Lifecycle, InstanceIdsAreNeverReused) {
    std::int64_t last = 0;
    for (int i = 0; i < 10000; ++i) {
        GameObject* go = world.Create("x");
        // Strictly rising ids prove that none comes back, even though each object is destroyed
        // before the next is created.
        EXPECT_GT(go->GetInstanceID(), last);
        last = go->GetInstanceID();
        Object::DestroyImmediate(go);
    }
}

TEST_F(Lifecycle, FixedStepsFollowTheAccumulatedScaledTime) {
    // 0.3125 and 0.125 are exact in binary, so no rounding error can move a fixed step into
    // another frame.
    Time::SetFrameTime(0.3125f);
    Time::SetFixedDeltaTime(0.125f);
    struct Counter : Behaviour {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* c = world.Spawn<Counter>("c");
    std::vector<int> perFrame;
    for (int i = 0; i < 4; ++i) {
        int before = c->steps;
        world.Step();
        perFrame.push_back(c->steps - before);
    }
    // Each frame adds 2.5 steps' worth of time. Frame one runs 2 and keeps 0.0625; frame two has
    // 0.375, runs 3 and keeps nothing; then the pattern repeats.
    EXPECT_EQ(perFrame, (std::vector<int>{2, 3, 2, 3}));

    // At scale 0 no scaled time builds up, so fixed steps and game time stand still while unscaled
    // time goes on.
    Time::SetTimeScale(0);
    const float gameTime = Time::time();
    const float unscaled = Time::unscaledTime();
    int before = c->steps;
    world.Step();
    EXPECT_EQ(c->steps, before);
    EXPECT_EQ(Time::time(), gameTime);
    EXPECT_GT(Time::unscaledTime(), unscaled);
}

TEST_F(Lifecycle, AnExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    world.log().ExpectError("boom");
    world.Spawn<Thrower>("t");
    // Created after the thrower and with equal order, so its Update comes after the throw in the
    // same pass.
    auto* r = Make<Recorder>(world, "r");
    world.Step();
    EXPECT_EQ(CountOf("r.Update"), 1);
    EXPECT_EQ(world.log().Count(LogLevel::Error, "boom"), 1);
    (void)r;
}

namespace {
class Ticker : public Behaviour {
  public:
    int ticks = 0;
    void Start() override { StartCoroutine(Tick()); }
    // Endless by design: each resume counts once, logs and waits for the next frame, so it ends
    // only when the engine stops it.
    Routine Tick() {
        for (;;) {
            ++ticks;
            g_calls.push_back("tick");
            co_yield nullptr;
        }
    }
};
}  // namespace

TEST_F(Lifecycle, RoutinesResumeAfterTheFramesUpdatesAndStopWithTheirObject) {
    GameObject* parent = world.Create("parent");
    auto* ticker = world.Spawn<Ticker>("ticker", parent);
    Make<Recorder>(world, "r");
    world.Step();  // Start runs the first step
    g_calls.clear();
    world.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Update", "tick", "r.LateUpdate"}));

    const int before = ticker->ticks;
    ticker->SetEnabled(false);  // the enabled flag alone does not stop routines
    world.Step();
    EXPECT_EQ(ticker->ticks, before + 1);

    // Deactivation, unlike the enabled flag, ends the routine. Ticker has had its Start and is
    // still disabled, so nothing begins a new one and the count stays put over the last frames.
    parent->SetActive(false);
    world.Step();
    parent->SetActive(true);
    world.Step(3);
    EXPECT_EQ(ticker->ticks, before + 1);
}

TEST_F(Lifecycle, AComponentMayDestroyItsOwnObjectAtOnceDuringSetUp) {
    struct SelfDestroyer : Behaviour {
        // The object disappears while AddComponent is still setting up this component, so
        // AddComponent has to notice and skip OnEnable.
        void Awake() override { Object::DestroyImmediate(gameObject()); }
        void OnEnable() override { g_calls.push_back("never"); }
    };
    GameObject* go = world.Create("doomed");
    Ref<GameObject> ref(go);
    go->AddComponent<SelfDestroyer>();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(g_calls.empty());
    world.Step();
}

TEST_F(Lifecycle, ARoutineStartedBetweenFramesResumesInTheComingFrame) {
    auto* host = world.Spawn<Recorder>("host");
    world.Step();
    int steps = 0;
    // The counter is passed as a parameter, not captured: the closure is a temporary that dies
    // with this statement, while the coroutine frame keeps its own parameters. The reference stays
    // valid because steps outlives the routine.
    host->StartCoroutine([](int& n) -> Routine {
        ++n;
        co_yield nullptr;
        ++n;
    }(steps));
    // StartCoroutine has already run the body up to its first co_yield.
    EXPECT_EQ(steps, 1);
    world.Step();
    EXPECT_EQ(steps, 2);
}
