/*
 * Drives coroutines through a RoutineScheduler on a clock moved by hand, and checks the exact
 * frame and phase where each one starts, resumes, ends or is stopped. Routine bodies write marks
 * to a Trace, which stamps them with the fixture's current frame and phase, so tests compare lists
 * of entries such as "r resumed@4 routine". NextFrame stands in for the engine's loop: it runs the
 * scheduler's phases in order and advances the clock between them. A few tests step a Routine by
 * hand with MoveNext instead, and the last one counts heap allocations when the address sanitizer
 * is on.
 */
#include "engine/core/routine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/routine_scheduler.h"
#include "testkit/case_name.h"
#include "testkit/log_capture.h"

#if defined(__SANITIZE_ADDRESS__)
// Declared by hand so the test can register callbacks that the sanitizer's runtime calls on each
// allocation and free. The symbol is there only in sanitized builds, hence the macro around it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*,
                                                                            std::size_t),
                                                         void (*freeHook)(const volatile void*));
#endif

namespace engine {
namespace {

using ::testing::ElementsAre;

// Labels for the marks only. The scheduler never sees them; NextFrame sets the value just before
// it runs the matching phase.
enum class Phase { Update, Fixed, Routine, EndOfFrame };

const char* PhaseName(Phase phase) {
    switch (phase) {
        case Phase::Update:
            return "update";
        case Phase::Fixed:
            return "fixed";
        case Phase::Routine:
            return "routine";
        case Phase::EndOfFrame:
            return "end";
    }
    // Reached only by a value outside the enum. Leaving out a default label lets the compiler warn
    // when a new phase has no name.
    return "?";
}

// Time stands still unless a test moves it, so the frame in which a wait ends can be worked out
// exactly.
struct FakeClock final : IRoutineClock {
    double gameTime = 0.0;
    double realTime = 0.0;
    int frame = 0;
    double GameTime() const override { return gameTime; }
    double RealTime() const override { return realTime; }
    int FrameCount() const override { return frame; }
};

class TestHost final : public Object {
  public:
    // Read by the query that the fixture gives the scheduler. Changing it notifies nobody, which
    // one of the lost-host cases relies on.
    bool activeInHierarchy = true;
};

// Where and when each routine got to: "label@frame phase".
struct Trace {
    // Both pointers lead into the fixture, so a mark takes the frame and phase at the moment it is
    // made. Mark dereferences them, so they must be set first; RoutineTest's constructor does
    // that.
    const FakeClock* clock = nullptr;
    const Phase* phase = nullptr;
    std::vector<std::string> marks;

    void Mark(const std::string& label) {
        marks.push_back(label + "@" + std::to_string(clock->frame) + " " + PhaseName(*phase));
    }
};

// Counts frames destroyed, to show when a routine's frame goes.
struct FrameProbe {
    // Points at a counter in the test, which must outlive the coroutine frame holding the probe.
    int* destroyed;
    ~FrameProbe() { ++*destroyed; }
};

// Puts one mark on each side of a single wait. The label and instruction are taken by value
// because callers pass temporaries, and the body first runs after the call that created it has
// returned. The trace is a reference and must outlive the routine.
Routine Yields(Trace& trace, std::string label, YieldInstruction instruction) {
    trace.Mark(label + " start");
    co_yield instruction;
    trace.Mark(label + " resumed");
}

// Never ends by itself, so it keeps marking until something stops it.
Routine EveryFrame(Trace& trace, std::string label) {
    for (;;) {
        trace.Mark(label);
        co_yield nullptr;
    }
}

Routine Throws(std::string message) {
    // Yields first, so the exception comes from the second step. Under the scheduler that is
    // inside a phase and not inside StartCoroutine.
    co_yield nullptr;
    throw std::runtime_error(message);
}

// Members are public because the lost-host cases reach them through a RoutineTest reference in
// their lambdas, which protected access would not allow from a derived test class.
class RoutineTest : public ::testing::Test {
  public:
    RoutineTest() {
        trace.clock = &clock;
        trace.phase = &phase;
        host = Object::Create<TestHost>();
        host->name = "Door";
        other = Object::Create<TestHost>();
        other->name = "Lamp";
        // Objects that are not a TestHost count as active, so the flag matters only for the hosts
        // made here.
        scheduler.SetHostActiveQuery([](const Object& object) {
            auto* testHost = dynamic_cast<const TestHost*>(&object);
            return testHost == nullptr || testHost->activeInHierarchy;
        });
    }
    // The body runs before the members are destroyed, so the scheduler still exists while the
    // hosts go away.
    ~RoutineTest() override {
        Object::DestroyImmediate(host);
        Object::DestroyImmediate(other);
    }

    // Runs the rest of this frame after its per-frame callbacks, then the next frame up to them.
    void NextFrame() {
        // A test's own code stands in the update phase, so the routine and end-of-frame phases of
        // the current frame run first. Calling this n times from frame 0 therefore runs the
        // routine phases of frames 0 to n - 1 and leaves the clock at frame n.
        phase = Phase::Routine;
        scheduler.RunRoutinePhase();
        phase = Phase::EndOfFrame;
        scheduler.RunEndOfFramePhase();
        ++clock.frame;
        // Only game time follows the time scale. A step of 0.25 is exact in binary, so four of
        // them add up to exactly 1.0 and waits end on the expected frame.
        clock.gameTime += dt * timeScale;
        clock.realTime += dt;
        // A paused game makes no fixed steps. At any positive scale there is exactly one per
        // frame, after the clock has moved on, so its marks carry the new frame's number.
        if (timeScale > 0.0) {
            phase = Phase::Fixed;
            scheduler.RunFixedPhase();
        }
        phase = Phase::Update;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) NextFrame();
    }

    testkit::LogCapture log;
    FakeClock clock;
    Phase phase = Phase::Update;
    Trace trace;
    double dt = 0.25;
    double timeScale = 1.0;
    // Must come after clock, since members are initialised in the order they are declared and the
    // scheduler is built from the clock.
    RoutineScheduler scheduler{clock};
    TestHost* host = nullptr;
    TestHost* other = nullptr;
};

// --- Stepping by hand -------------------------------------------------------------------------------

Routine Chain(Trace& trace, int* destroyed) {
    // Lives in the coroutine's frame, so it counts both ways a frame can go: the body reaching its
    // end, or the owner dropping it while suspended.
    FrameProbe probe{destroyed};
    trace.Mark("one");
    co_yield nullptr;
    trace.Mark("two");
    co_yield WaitForSeconds(2.0);
    trace.Mark("three");
    co_yield WaitUntil([] { return true; });
    trace.Mark("four");
    co_yield Yields(trace, "nested", nullptr);
    trace.Mark("five");
}

TEST_F(RoutineTest, HandSteppingWalksEachYieldAndEndsExactlyAfterTheLastStep) {
    int destroyed = 0;
    Routine routine = Chain(trace, &destroyed);
    EXPECT_TRUE(trace.marks.empty()) << "nothing runs before the first MoveNext";
    EXPECT_FALSE(routine.Done());

    const YieldKind expectedKinds[] = {YieldKind::NextFrame, YieldKind::Seconds, YieldKind::Until,
                                       YieldKind::Nested};
    // Each MoveNext runs the body up to its next yield and leaves that instruction in Current.
    // Four calls give the marks one to four; no wait is honoured, because there is no scheduler.
    for (YieldKind kind : expectedKinds) {
        ASSERT_TRUE(routine.MoveNext());
        EXPECT_EQ(routine.Current().Kind(), kind);
    }
    // Exactly four marks, so the nested routine has not run its first step.
    EXPECT_EQ(trace.marks.size(), 4u);
    // The nested routine is only a value here: nobody runs it when stepping by hand.
    ASSERT_NE(routine.Current().NestedRoutine(), nullptr);
    EXPECT_TRUE(routine.Current().NestedRoutine()->Valid());

    // The fifth call marks "five" and runs off the end, so it returns false although code did run.
    // Calling again is allowed and does nothing.
    EXPECT_FALSE(routine.MoveNext()) << "the last step ends the routine";
    EXPECT_TRUE(routine.Done());
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_EQ(trace.marks.back(), "five@0 update");
    EXPECT_EQ(destroyed, 1) << "locals end with the body";

    Routine suspended = Chain(trace, &destroyed);
    ASSERT_TRUE(suspended.MoveNext());
    // Moving hands over the frame without destroying it, so the counter stays at 1. The emptied
    // source reports false from MoveNext.
    Routine moved = std::move(suspended);
    EXPECT_FALSE(suspended.Valid());
    EXPECT_FALSE(suspended.MoveNext());
    EXPECT_EQ(destroyed, 1);
    // Assigning over the owner destroys the suspended frame, which raises the counter to 2 without
    // the body reaching its end.
    moved = Routine();
    EXPECT_EQ(destroyed, 2) << "a suspended frame goes with its routine object";
}

TEST_F(RoutineTest, HandSteppingRethrowsAndEnds) {
    Routine routine = Throws("boom");
    ASSERT_TRUE(routine.MoveNext());
    // The exception passes out of MoveNext to the caller, and the routine counts as done
    // afterwards, so it cannot be resumed past the throw.
    EXPECT_THROW(routine.MoveNext(), std::runtime_error);
    EXPECT_TRUE(routine.Done());
    EXPECT_FALSE(routine.MoveNext());

    // A default-made routine has no body: it never steps, and Current still answers with the plain
    // next-frame wait.
    Routine empty;
    EXPECT_FALSE(empty.MoveNext());
    EXPECT_EQ(empty.Current().Kind(), YieldKind::NextFrame);
}

// --- Starting and waiting ---------------------------------------------------------------------------

Routine SetsFlagThenWaits(bool* flag, int steps) {
    *flag = true;
    // With zero steps the loop never yields, but the co_yield in it still makes the function a
    // coroutine.
    for (int i = 0; i < steps; ++i) co_yield nullptr;
}

TEST_F(RoutineTest, StartRunsTheFirstStepInsideTheCall) {
    bool flag = false;
    auto handle = scheduler.StartCoroutine(host, SetsFlagThenWaits(&flag, 2));
    EXPECT_TRUE(flag);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->Status(), RoutineStatus::Waiting);
    EXPECT_EQ(handle->WaitingOn(), YieldKind::NextFrame);
    // The first of these two frames only finishes frame 0, where a routine that has just yielded
    // is not resumed. Frame 1 resumes it into its second yield, and the third call ends it in
    // frame 2.
    Frames(2);
    EXPECT_TRUE(handle->IsRunning());
    Frames(1);
    EXPECT_EQ(handle->Status(), RoutineStatus::Finished);
    EXPECT_EQ(scheduler.RunningCount(), 0u);

    bool once = false;
    auto immediate = scheduler.StartCoroutine(host, SetsFlagThenWaits(&once, 0));
    ASSERT_NE(immediate, nullptr);
    EXPECT_EQ(immediate->Status(), RoutineStatus::Finished) << "a routine that never yields ends in the call";
}

TEST_F(RoutineTest, StartRefusesBadHostsAndEmptyRoutines) {
    log.ExpectError("StartCoroutine");
    bool ran = false;
    EXPECT_EQ(scheduler.StartCoroutine(nullptr, SetsFlagThenWaits(&ran, 1)), nullptr);
    EXPECT_EQ(scheduler.StartCoroutine(host, Routine()), nullptr);
    host->activeInHierarchy = false;
    EXPECT_EQ(scheduler.StartCoroutine(host, SetsFlagThenWaits(&ran, 1)), nullptr);
    // A refused routine never gets its first step, since its body would start only once the
    // scheduler accepted it.
    EXPECT_FALSE(ran);
    // One error for each refusal: no host, an empty routine and an inactive host. The last one
    // names its host.
    EXPECT_EQ(log.Count(LogLevel::Error, "StartCoroutine"), 3);
    EXPECT_TRUE(log.Contains("'Door'"));
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

struct WaitCase {
    const char* name;
    // A function rather than a ready instruction, so each instruction is made inside the test that
    // uses it.
    std::function<YieldInstruction()> make;
    const char* resumedAt;  // with dt 0.25, started during frame 0's per-frame callbacks
};

// Joins the fixture with googletest's parameters, so each kind of wait becomes a test of its own
// with a fresh scheduler and clock.
class RoutineWaits : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaits, ResumeInTheirPhase) {
    // The same body is used for each kind of wait, so the place of the second mark depends on the
    // instruction alone. Six frames are more than the longest case needs.
    scheduler.StartCoroutine(host, Yields(trace, "r", GetParam().make()));
    Frames(6);
    EXPECT_THAT(trace.marks,
                ElementsAre("r start@0 update", std::string("r resumed@") + GetParam().resumedAt));
}

// One second at 0.25 a frame is due in frame 4, and half a real second in frame 2. Waits that are
// already satisfied still cost a frame: zero or negative seconds, a true condition, a null handle.
// End of frame comes later in frame 0 itself, while the fixed phase is next reached in frame 1.
// Only an empty nested routine goes on without waiting.
INSTANTIATE_TEST_SUITE_P(
    Routine, RoutineWaits,
    ::testing::Values(
        WaitCase{"NextFrame", [] { return YieldInstruction(nullptr); }, "1 routine"},
        WaitCase{"Seconds", [] { return WaitForSeconds(1.0); }, "4 routine"},
        WaitCase{"ZeroSecondsWaitsAFrame", [] { return WaitForSeconds(0.0); }, "1 routine"},
        WaitCase{"NegativeSecondsWaitsAFrame", [] { return WaitForSeconds(-3.0); }, "1 routine"},
        WaitCase{"RealSeconds", [] { return WaitForSecondsRealtime(0.5); }, "2 routine"},
        WaitCase{"UntilTrueWaitsAFrame", [] { return WaitUntil([] { return true; }); }, "1 routine"},
        WaitCase{"WhileFalseWaitsAFrame", [] { return WaitWhile([] { return false; }); }, "1 routine"},
        WaitCase{"EndOfFrame", [] { return WaitForEndOfFrame(); }, "0 end"},
        WaitCase{"FixedStep", [] { return WaitForFixedUpdate(); }, "1 fixed"},
        WaitCase{"NullHandleWaitsAFrame", [] { return YieldInstruction(std::shared_ptr<RoutineHandle>()); },
                 "1 routine"},
        WaitCase{"EmptyNestedGoesOnAtOnce", [] { return YieldInstruction(Routine()); }, "0 update"}),
    testkit::CaseName());

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroWhileRealWaitsGoOn) {
    timeScale = 0.0;
    // Both waits are one second long and differ only in the clock they follow.
    scheduler.StartCoroutine(host, Yields(trace, "scaled", WaitForSeconds(1.0)));
    scheduler.StartCoroutine(host, Yields(trace, "real", WaitForSecondsRealtime(1.0)));
    Frames(50);
    EXPECT_THAT(trace.marks,
                ElementsAre("scaled start@0 update", "real start@0 update", "real resumed@4 routine"));
    // Game time is still 0 after the 50 paused frames. It reaches 0.25 in frame 51 and 1.0 in
    // frame 54, which is when the scaled wait ends.
    timeScale = 1.0;  // from frame 51 on
    Frames(5);
    EXPECT_EQ(trace.marks.back(), "scaled resumed@54 routine");
}

TEST_F(RoutineTest, ConditionsAreCheckedOncePerFrameFromTheNext) {
    for (bool until : {true, false}) {
        trace.marks.clear();
        int checks = 0;
        bool open = false;
        // Counts calls so the test can tell when the condition is looked at, not just when the
        // wait ends.
        auto condition = [&] {
            ++checks;
            return until ? open : !open;
        };
        const int start = clock.frame;
        scheduler.StartCoroutine(host,
                                 Yields(trace, "r", until ? WaitUntil(condition) : WaitWhile(condition)));
        // Starting the wait does not evaluate the condition, not even one that is already met.
        EXPECT_EQ(checks, 0);
        Frames(3);
        // Three calls run the routine phases of the starting frame and the two after it. The
        // starting frame skips the check, so there are two.
        EXPECT_EQ(checks, 2);
        open = true;
        Frames(2);
        // The third check sees the change and ends the wait. The frame after that adds none, as
        // the routine has finished.
        EXPECT_EQ(checks, 3) << (until ? "until" : "while");
        EXPECT_EQ(trace.marks.back(), "r resumed@" + std::to_string(start + 3) + " routine");
    }
}

// Starts one routine from inside the routine phase and another from inside the end-of-frame phase,
// each waiting for the very phase that is running.
Routine Starter(Trace& trace, RoutineScheduler& scheduler, Object* host, YieldInstruction started) {
    trace.Mark("starter");
    co_yield nullptr;
    scheduler.StartCoroutine(host, Yields(trace, "late", started));
    co_yield WaitForEndOfFrame();
    scheduler.StartCoroutine(host, Yields(trace, "last", WaitForEndOfFrame()));
}

TEST_F(RoutineTest, RoutinesStartedDuringAPhaseWaitForTheNextOne) {
    // Late and last run their first step at once, in frame 1, but resume in frame 2. If the
    // running phase picked up newcomers, they would resume in the frame that started them, and a
    // routine that keeps starting others could hold the phase open.
    scheduler.StartCoroutine(host, Starter(trace, scheduler, host, nullptr));
    Frames(3);
    EXPECT_THAT(trace.marks, ElementsAre("starter@0 update", "late start@1 routine", "last start@1 end",
                                         "late resumed@2 routine", "last resumed@2 end"));
}

// --- Nested routines --------------------------------------------------------------------------------

Routine Outer(Trace& trace, YieldInstruction innerWait) {
    trace.Mark("outer start");
    co_yield Yields(trace, "inner", std::move(innerWait));
    trace.Mark("outer resumed");
}

TEST_F(RoutineTest, NestedRoutineRunsAtTheYieldAndTheOuterResumesWhereItEnds) {
    struct Case {
        YieldInstruction innerWait;
        int framesLater;
        const char* phase;
    };
    // Half a second is two frames, the end of the frame is still ahead in the current one, and the
    // fixed phase comes with the next frame.
    const Case cases[] = {{WaitForSeconds(0.5), 2, "routine"},
                          {WaitForEndOfFrame(), 0, "end"},
                          {WaitForFixedUpdate(), 1, "fixed"}};
    for (const Case& c : cases) {
        trace.marks.clear();
        // Expected marks are built from the current frame because the clock runs on from case to
        // case.
        const std::string at = std::to_string(clock.frame) + " update";
        const std::string end = std::to_string(clock.frame + c.framesLater) + " " + c.phase;
        scheduler.StartCoroutine(host, Outer(trace, c.innerWait));
        EXPECT_THAT(trace.marks, ElementsAre("outer start@" + at, "inner start@" + at));
        Frames(3);
        // The outer routine resumes in the same frame and phase where the inner one ends. Waiting
        // for its own next turn would show up as a later mark.
        EXPECT_THAT(trace.marks, ElementsAre("outer start@" + at, "inner start@" + at, "inner resumed@" + end,
                                             "outer resumed@" + end));
    }
}

// Calls itself one level deeper at each yield, so depth 2 makes three routines inside one another,
// none with a real wait.
Routine Deep(Trace& trace, int depth) {
    trace.Mark("in " + std::to_string(depth));
    if (depth > 0) co_yield Deep(trace, depth - 1);
    trace.Mark("out " + std::to_string(depth));
}

TEST_F(RoutineTest, NestedRoutinesThatNeverYieldFinishInTheSameStep) {
    auto handle = scheduler.StartCoroutine(host, Deep(trace, 2));
    // Everything happens inside StartCoroutine: the marks go in from 2 to 0 and back out from 0 to
    // 2, with no frame passing in between.
    EXPECT_EQ(handle->Status(), RoutineStatus::Finished);
    EXPECT_THAT(trace.marks, ElementsAre("in 2@0 update", "in 1@0 update", "in 0@0 update", "out 0@0 update",
                                         "out 1@0 update", "out 2@0 update"));
}

// Steps another routine by hand once per step and passes on whatever it yields.
Routine Relay(Routine inner) {
    while (inner.MoveNext()) co_yield inner.Current();
}

Routine Relayed(Trace& trace) {
    trace.Mark("a");
    co_yield WaitForSeconds(0.5);
    trace.Mark("b");
    co_yield Yields(trace, "sub", WaitForEndOfFrame());
    trace.Mark("c");
}

TEST_F(RoutineTest, RelayedYieldsBehaveAsIfTheInnerRoutineRanItself) {
    // Relay hands each instruction on through Current, so the scheduler sees the wait of 0.5 s and
    // the nested routine as if Relay had made them. The 0.5 s end in frame 2; "sub" starts there,
    // waits for the end of that frame, and "c" follows in the same phase.
    auto handle = scheduler.StartCoroutine(host, Relay(Relayed(trace)));
    Frames(4);
    EXPECT_THAT(trace.marks, ElementsAre("a@0 update", "b@2 routine", "sub start@2 routine",
                                         "sub resumed@2 end", "c@2 end"));
    EXPECT_EQ(handle->Status(), RoutineStatus::Finished);
}

// --- Waiting on a started routine -------------------------------------------------------------------

Routine WaitsOn(Trace& trace, std::shared_ptr<RoutineHandle> awaited) {
    // Holds a shared handle, so asking about the awaited routine stays valid after that routine
    // has ended.
    trace.Mark("waiter start");
    co_yield awaited;
    trace.Mark("waiter resumed");
}

TEST_F(RoutineTest, WaiterResumesAtOnceWhenTheStartedRoutineEnds) {
    auto awaited = scheduler.StartCoroutine(other, Yields(trace, "awaited", WaitForSeconds(0.5)));
    // The two routines have different hosts, so waiting on a handle is not bound to one host.
    auto waiter = scheduler.StartCoroutine(host, WaitsOn(trace, awaited));
    EXPECT_EQ(waiter->WaitingOn(), YieldKind::Started);
    Frames(3);
    EXPECT_THAT(trace.marks, ElementsAre("awaited start@0 update", "waiter start@0 update",
                                         "awaited resumed@2 routine", "waiter resumed@2 routine"));

    trace.marks.clear();
    // Awaiting a handle that has already ended goes straight on inside StartCoroutine, unlike a
    // null handle, which costs a frame.
    scheduler.StartCoroutine(host, WaitsOn(trace, awaited));
    EXPECT_THAT(trace.marks, ElementsAre("waiter start@3 update", "waiter resumed@3 update"))
        << "an ended routine is not waited for";

    trace.marks.clear();
    auto endless = scheduler.StartCoroutine(other, EveryFrame(trace, "endless"));
    auto stoppedWaiter = scheduler.StartCoroutine(host, WaitsOn(trace, endless));
    // No frame runs after this call, so the waiter's second mark must be made within StopCoroutine
    // itself.
    scheduler.StopCoroutine(endless);
    EXPECT_THAT(trace.marks,
                ElementsAre("endless@3 update", "waiter start@3 update", "waiter resumed@3 update"))
        << "a stopped routine has ended too";
    EXPECT_EQ(stoppedWaiter->Status(), RoutineStatus::Finished);
}

// --- Stopping ---------------------------------------------------------------------------------------

Routine Guarded(Trace& trace, int* destroyed, std::string label) {
    // Goes when the endless loop below is cut off, as the body has no end of its own to reach.
    FrameProbe probe{destroyed};
    for (;;) {
        trace.Mark(label);
        co_yield nullptr;
    }
}

Routine OuterWithNested(Trace& trace, int* destroyed, RoutineScheduler& scheduler, Object* host,
                        std::shared_ptr<RoutineHandle>* separate) {
    // Shares its counter with the nested routine's probe, so a count of 2 means that both frames
    // are gone. The separate routine carries no probe.
    FrameProbe probe{destroyed};
    *separate = scheduler.StartCoroutine(host, EveryFrame(trace, "separate"));
    // Yielding a routine ties it to this one. The separate routine was started through the
    // scheduler, so only its host links it to this one.
    co_yield Guarded(trace, destroyed, "nested");
}

TEST_F(RoutineTest, StopCoroutineEndsItsNestedRoutinesButNotSeparateOnes) {
    int destroyed = 0;
    std::shared_ptr<RoutineHandle> separate;
    auto outer =
        scheduler.StartCoroutine(host, OuterWithNested(trace, &destroyed, scheduler, host, &separate));
    Frames(1);
    scheduler.StopCoroutine(outer);
    // Checked before any further frame: stopping frees the frames within the call instead of
    // leaving them for the next phase.
    EXPECT_EQ(destroyed, 2) << "the outer and nested frames go at once";
    EXPECT_EQ(outer->Status(), RoutineStatus::Stopped);
    EXPECT_EQ(outer->StopReason(), RoutineStopReason::Owner);
    trace.marks.clear();
    Frames(2);
    EXPECT_THAT(trace.marks, ElementsAre("separate@1 routine", "separate@2 routine"));
    EXPECT_TRUE(separate->IsRunning());

    scheduler.StopCoroutine(outer);  // already ended: nothing
    scheduler.StopCoroutine(nullptr);
}

TEST_F(RoutineTest, StopAllCoroutinesStopsOnlyThatHost) {
    auto a = scheduler.StartCoroutine(host, EveryFrame(trace, "a"));
    auto b = scheduler.StartCoroutine(host, Yields(trace, "b", WaitForFixedUpdate()));
    auto c = scheduler.StartCoroutine(other, EveryFrame(trace, "c"));
    // Waits on a routine that is about to be stopped with it. A stopped routine normally releases
    // its waiters at once, so the missing "waiter resumed" mark shows that StopAllCoroutines keeps
    // the waiter from running on.
    auto waiter = scheduler.StartCoroutine(host, WaitsOn(trace, a));
    scheduler.StopAllCoroutines(host);
    for (const auto& handle : {a, b, waiter}) {
        EXPECT_EQ(handle->Status(), RoutineStatus::Stopped);
        EXPECT_EQ(handle->StopReason(), RoutineStopReason::Owner);
    }
    EXPECT_TRUE(c->IsRunning());
    EXPECT_EQ(scheduler.RunningCount(), 1u);
    Frames(2);
    // Two calls run the phases of frames 0 and 1, and the survivor, having started in frame 0, is
    // resumed in frame 1 alone.
    EXPECT_THAT(trace.marks, ElementsAre("a@0 update", "b start@0 update", "c@0 update",
                                         "waiter start@0 update", "c@1 routine"))
        << "no stopped routine ran, the waiter included";
}

TEST_F(RoutineTest, LosingTheHostStopsItsRoutinesForGood) {
    struct Case {
        const char* name;
        std::function<void(RoutineTest&)> loseHost;
        RoutineStopReason reason;
    };
    // The second case changes the flag and tells nobody, so the scheduler has to find out through
    // its active query when it next runs a phase.
    const Case cases[] = {
        {"deactivation notice",
         [](RoutineTest& t) {
             t.host->activeInHierarchy = false;
             t.scheduler.OnHostDeactivated(t.host);
         },
         RoutineStopReason::HostDeactivated},
        {"inactive without notice", [](RoutineTest& t) { t.host->activeInHierarchy = false; },
         RoutineStopReason::HostDeactivated},
        {"destroyed",
         [](RoutineTest& t) {
             Object::DestroyImmediate(t.host);
             t.host = nullptr;
         },
         RoutineStopReason::HostDestroyed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that destroys the host leaves it null, so a case placed after it needs a new one.
        if (host == nullptr) host = Object::Create<TestHost>();
        host->activeInHierarchy = true;
        trace.marks.clear();
        int destroyed = 0;
        auto every = scheduler.StartCoroutine(host, Guarded(trace, &destroyed, "every"));
        auto timed = scheduler.StartCoroutine(host, Yields(trace, "timed", WaitForSeconds(100.0)));
        Frames(2);
        c.loseHost(*this);
        // One frame with the host gone gives the scheduler a phase in which to notice the silent
        // case before the host comes back.
        Frames(1);
        if (host != nullptr) host->activeInHierarchy = true;  // coming back does not restart anything
        Frames(2);
        // Two starting marks and one repeat from frame 1. Any mark made after the host was lost
        // would raise the count. Only the endless routine carries a probe, hence one destroyed
        // frame.
        EXPECT_EQ(trace.marks.size(), 3u);
        EXPECT_EQ(destroyed, 1);
        for (const auto& handle : {every, timed}) {
            EXPECT_EQ(handle->Status(), RoutineStatus::Stopped);
            EXPECT_EQ(handle->StopReason(), c.reason);
        }
        EXPECT_EQ(scheduler.RunningCount(), 0u);
    }
}

Routine DeactivatesItsOwnHost(Trace& trace, RoutineScheduler& scheduler, TestHost* host) {
    co_yield nullptr;
    host->activeInHierarchy = false;
    // The notice arrives while this routine is itself running, so its frame cannot be destroyed
    // there and then. The step runs on to the next yield, and the routine stops at that point.
    scheduler.OnHostDeactivated(host);
    trace.Mark("rest of the step");
    co_yield nullptr;
    trace.Mark("never");
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsHostFinishesTheStepAndStops) {
    auto handle = scheduler.StartCoroutine(host, DeactivatesItsOwnHost(trace, scheduler, host));
    Frames(3);
    EXPECT_THAT(trace.marks, ElementsAre("rest of the step@1 routine"));
    EXPECT_EQ(handle->StopReason(), RoutineStopReason::HostDeactivated);
}

// --- Failures ---------------------------------------------------------------------------------------

Routine NestsAThrower(Trace& trace) {
    // The exception starts in the nested routine and takes this one down too, so the mark after
    // the yield is never made.
    co_yield Throws("nested boom");
    trace.Mark("never");
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndEndsAloneWhileOthersGoOn) {
    log.ExpectError("boom");
    auto thrower = scheduler.StartCoroutine(host, Throws("boom"));
    auto nester = scheduler.StartCoroutine(host, NestsAThrower(trace));
    auto waiter = scheduler.StartCoroutine(other, WaitsOn(trace, thrower));
    auto survivor = scheduler.StartCoroutine(other, EveryFrame(trace, "survivor"));
    int checks = 0;
    auto badCondition = scheduler.StartCoroutine(host, Yields(trace, "cond", WaitUntil([&]() -> bool {
                                                                  // The first check, in frame 1, passes; the second,
                                                                  // in frame 2, throws. The exception thus comes from
                                                                  // the scheduler's polling and not from a routine's
                                                                  // body, and is treated the same way.
                                                                  if (++checks == 2)
                                                                      throw std::logic_error("cond boom");
                                                                  return false;
                                                              })));
    // Three calls run the phases of frames 0 to 2, just enough to reach the condition's second
    // check.
    Frames(3);
    for (const auto& handle : {thrower, nester, badCondition})
        EXPECT_EQ(handle->Status(), RoutineStatus::Failed);
    // Waiting on a handle does not pass the failure on: the waiter resumes as it would after a
    // normal end.
    EXPECT_EQ(waiter->Status(), RoutineStatus::Finished);
    EXPECT_TRUE(survivor->IsRunning());
    // Counts only the plain thrower, since the nested one's message reads "exception: nested boom"
    // and so does not contain this text.
    EXPECT_EQ(log.Count(LogLevel::Error, "Routine on 'Door' was ended by an exception: boom"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "nested boom"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "cond boom"), 1);
    EXPECT_THAT(trace.marks,
                ElementsAre("waiter start@0 update", "survivor@0 update", "cond start@0 update",
                            "waiter resumed@1 routine", "survivor@1 routine", "survivor@2 routine"));
}

// --- Allocation -------------------------------------------------------------------------------------

#if defined(__SANITIZE_ADDRESS__)
bool g_countAllocations = false;
// Raised by the hook while g_countAllocations is set. They are globals because the hook is a plain
// function pointer and cannot capture anything.
int g_allocations = 0;
// Called for allocations anywhere in the process, so it must not allocate itself; it only tests a
// flag and adds one.
void CountAllocation(const volatile void*, std::size_t) {
    if (g_countAllocations) ++g_allocations;
}
// Hooks are installed as a pair, and frees are of no interest here.
void IgnoreFree(const volatile void*) {}

// Goes round seven kinds of wait for ever and counts full rounds. The instructions are made anew
// each round, so the zero expected later covers creating them as well as waiting on them. The
// conditions capture a single pointer and read a frame counter that another routine keeps moving.
Routine WaitsInEveryWay(const int* frames, int* ticks) {
    for (;;) {
        co_yield nullptr;
        co_yield WaitForSeconds(0.5);
        co_yield WaitForSecondsRealtime(0.25);
        co_yield WaitUntil([frames] { return *frames % 2 == 0; });
        co_yield WaitWhile([frames] { return *frames % 3 == 0; });
        co_yield WaitForEndOfFrame();
        co_yield WaitForFixedUpdate();
        ++*ticks;
    }
}

Routine WaitsOnAnother(std::shared_ptr<RoutineHandle> awaited) {
    // Waits on the endless routine and so stays suspended throughout, to show that idle waiters
    // cost no allocation either.
    co_yield awaited;
}

Routine CountsFrames(int* frames) {
    for (;;) {
        // Runs once in StartCoroutine and then once a frame. The conditions above read the same
        // counter, so they come true only while this routine runs.
        ++*frames;
        co_yield nullptr;
    }
}
#endif

TEST_F(RoutineTest, SteadyStatePhasesAllocateNothing) {
#if defined(__SANITIZE_ADDRESS__)
    // Static, so the hooks are installed once per process even if the test is repeated in the same
    // run.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(CountAllocation, IgnoreFree) != 0;
    ASSERT_TRUE(installed);
    int frames = 0;
    auto endless = scheduler.StartCoroutine(host, CountsFrames(&frames));
    int ticks = 0;
    for (int i = 0; i < 20; ++i)
        scheduler.StartCoroutine(i % 2 == 0 ? host : other, WaitsInEveryWay(&frames, &ticks));
    for (int i = 0; i < 5; ++i) scheduler.StartCoroutine(other, WaitsOnAnother(endless));
    // Warm-up: containers may still grow and first uses may allocate here, which the count is not
    // meant to include.
    Frames(30);
    g_allocations = 0;
    g_countAllocations = true;
    Frames(100);
    // Switched off before the checks, since googletest may allocate while evaluating them.
    g_countAllocations = false;
    // Guards against an empty result: zero allocations mean little unless the routines really went
    // through their waits.
    EXPECT_GT(ticks, 100);
    // One count from the start in frame 0 and one in each of frames 1 to 129.
    EXPECT_EQ(frames, 130);
    EXPECT_EQ(g_allocations, 0);
#else
    GTEST_SKIP() << "counts allocations through the address sanitizer's hooks";
#endif
}

}  // namespace
}  // namespace engine
