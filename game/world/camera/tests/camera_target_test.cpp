/*
 * Checks how a camera target takes over the camera rig: by an instant cut, by timed moves run as
 * routines, or through a proxy that relays to a target. CameraScene builds the rig, camera service
 * and navigation and runs one frame. A test then places targets, starts a move with Start or steps
 * its routine by hand, and compares the rig's place, turn, size, colour and the published names.
 * Those names, the list of enabled targets and the replay flag are static, so they reach beyond a
 * single target. RecordingNav tells a request to relink navigation from the relinking itself.
 */
#include "game/world/camera/camera_target.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/reflect/type_registry.h"
#include "engine/reflect/value.h"
#include "game/flow/boot/game_start.h"
#include "game/world/camera/camera_controller.h"
#include "game/world/camera/camera_service.h"
#include "game/world/camera/camera_target_proxy.h"
#include "game/world/camera/register_camera_types.h"
#include "game/world/nav/nav_service.h"
#include "testkit/game/camera_rig.h"
#include "testkit/test_world.h"

namespace cameratargets {

using engine::AnimationCurve;
using engine::Color;
using engine::Quaternion;
using engine::Routine;
using engine::Transform;
using engine::Vector3;
using ZoomLevels = CameraTarget::ZoomLevels;

// Shot sizes in the tests follow from these three: a normal shot is 9 blocks wide and a close one
// 9 * 0.5 = 4.5, both at an aspect of 0.5.
constexpr float kAspect = 0.5f;
constexpr float kBlocks = 9.0f;
constexpr float kCloseZoom = 0.5f;

// Compares axis by axis with an absolute tolerance, so a failure shows which axis is off.
void ExpectNear(const Vector3& expected, const Vector3& actual, float tolerance = 1e-4f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// Compares the angle between the rotations instead of their components, because q and -q stand for
// the same rotation.
void ExpectSameRotation(const Quaternion& expected, const Quaternion& actual) {
    EXPECT_LT(Quaternion::Angle(expected, actual), 0.01f);
}

/// Counts the navigation steps a cut or move runs, and does them.
class RecordingNav : public NavService {
  public:
    // The counters may already be above zero when a test begins, since the scene has run a frame;
    // tests note the value first and check the difference.
    int lateSteps = 0;
    int finalUpdates = 0;
    void LateUpdate() override {
        ++lateSteps;
        NavService::LateUpdate();
    }
    void FinalUpdate() override {
        ++finalUpdates;
        NavService::FinalUpdate();
    }
    /// Whether the faces were dirtied since the last call (the final pass takes the prune request).
    bool TakeDirtied() {
        // The flag is read before the final pass takes it. That pass is called on the base class,
        // so finalUpdates does not count it and a test may call this between noting the counter
        // and checking it.
        const bool dirtied = shouldCullEdges();
        NavService::FinalUpdate();
        return dirtied;
    }
};

/// Starts routines from its per-frame step, as the logic graphs' call node does, so that a routine's
/// first step and its first frame are the same frame.
class RoutineStarter : public engine::Behaviour {
  public:
    // Filled by a test and emptied by the next Update, so one assignment starts one routine; while
    // it is empty, started keeps the last handle.
    std::function<Routine()> pending;
    std::shared_ptr<engine::RoutineHandle> started;
    void Update() override {
        if (!pending) return;
        // pending() is called here and not where the test sets it, so the move method itself also
        // runs inside the frame.
        started = StartCoroutine(pending());
        pending = nullptr;
    }
};

/// A level's camera set-up: a sized camera service, the rig with the camera below its movement
/// target, and navigation. The first frame has run.
struct CameraScene {
    // The pointers below refer to objects made in this world; the scene does not delete them
    // itself.
    testkit::TestWorld world;
    engine::Camera* camera = nullptr;
    CameraService* service = nullptr;
    CameraController* rig = nullptr;
    Transform* mover = nullptr;
    RecordingNav* nav = nullptr;
    RoutineStarter* starter = nullptr;

    CameraScene() {
        // Name, tag, aspect and colour are set before the rig is activated, so code that reads
        // them on activation finds them. Black with full alpha gives the colour tests a known
        // start.
        const testkit::CameraRig made =
            testkit::BuildCameraRig(world, {.beforeActivation = [](testkit::CameraRig& r) {
                                        r.camera->gameObject()->name = "Game Camera";
                                        r.camera->gameObject()->tag = engine::Camera::kMainCameraTag;
                                        r.camera->SetAspect(kAspect);
                                        r.camera->backgroundColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
                                    }});
        rig = made.controller;
        mover = made.movementTarget;
        camera = made.camera;

        engine::GameObject* serviceObject = world.Create("Camera Service");
        // The object stays inactive while the service is added and configured, so the service
        // first wakes with its one supported shape filled in, whose aspect equals the camera's.
        serviceObject->SetActive(false);
        service = serviceObject->AddComponent<CameraService>();
        CameraService::AspectRatioInfo shape;
        shape.name = "portrait";
        shape.aspectRatio = kAspect;
        shape.numHorizontalBlocks = kBlocks;
        shape.closeZoom = kCloseZoom;
        service->supportedAspectRatios = {shape};
        serviceObject->SetActive(true);

        nav = world.Spawn<RecordingNav>("Nav Service");
        starter = world.Spawn<RoutineStarter>("Sequencer");
        // One frame passes so that start steps are over before a test places a target or reads the
        // rig.
        world.Step();
    }

    /// Runs one frame in which the routine starts.
    std::shared_ptr<engine::RoutineHandle> Start(std::function<Routine()> routine) {
        // The step runs the starter's Update, so the handle returned belongs to the routine just
        // given, and a move has already had its first advance.
        starter->pending = std::move(routine);
        world.Step();
        return starter->started;
    }

    // FASTFORWARD is static and would carry over into the next scene. The replay test builds a
    // scene per case and relies on this reset, so that each set-up runs live.
    ~CameraScene() { GameStart::FASTFORWARD = false; }

    // A target registers when it is spawned, so the order of these calls is the order in
    // allCameraTargets().
    CameraTarget* Target(const char* name, Vector3 position, Quaternion rotation = Quaternion::identity) {
        auto* target = world.Spawn<CameraTarget>(name);
        target->transform()->SetPositionAndRotation(position, rotation);
        return target;
    }

    // Factor 1 gives the size for 9 blocks, kCloseZoom the size for 4.5. It asks the service's own
    // formula, so the tests check which block count a move used, not the formula.
    float ZoomedSize(float factor) const {
        return CameraService::CalculateCameraSizeForNumHorizontalBlocks(kBlocks * factor, kAspect);
    }
};

// With the default end value the curve returns the share of the duration that has passed. Another
// end value shows whether the curve or the plain progress decides where a move ends.
AnimationCurve Linear(float endValue = 1.0f) {
    return AnimationCurve::Linear(0.0f, 0.0f, 1.0f, endValue);
}

// First the target in force, then the one being moved to, which is empty once a cut or move has
// completed.
std::pair<std::string, std::string> Names() {
    return {CameraTarget::currentCameraTargetName(), CameraTarget::transitioningToCameraTargetName()};
}
using NamePair = std::pair<std::string, std::string>;

}  // namespace cameratargets

using namespace cameratargets;

TEST(CameraTarget, OneSecondMoveTakesSixtyFramesEndsOnTheCurvesEndAndReportsOneFrameLater) {
    CameraScene scene;
    // A curve ending at 0.5 shows the last step applies the curve's end value, not the full distance.
    CameraTarget* target = scene.Target("Bridge", {8, 4, 0}, Quaternion::Euler(0, 0, 40));
    const Vector3 start = scene.mover->position();
    // Takes any request left from the set-up, so that the later checks see this move alone.
    scene.nav->TakeDirtied();
    scene.Start([&] { return target->MoveTo(1.0f, Linear(0.5f)); });
    EXPECT_EQ(Names(), NamePair("DefaultCameraTarget", "Bridge"));

    int advances = 1;  // the first advance runs in the frame the move starts
    // The cap of 200 makes a move that never ends fail the count below instead of hanging the run.
    while (target->animationInProgress() && advances < 200) {
        scene.world.Step();
        ++advances;
    }
    EXPECT_FALSE(scene.nav->TakeDirtied());
    // One second at sixty frames a second; the margin of one takes up rounding in the summed frame
    // times.
    EXPECT_NEAR(advances, 60, 1);
    EXPECT_EQ(target->animationProgress(), 1.0f);
    // The curve's last value is 0.5, so the rig stops halfway: starting from the origin that would
    // be (4, 2, 0), and the turn of 40 degrees ends at 20.
    ExpectNear(start + (Vector3(8, 4, 0) - start) * 0.5f, scene.mover->position());
    ExpectSameRotation(Quaternion::Slerp(Quaternion::identity, Quaternion::Euler(0, 0, 40), 0.5f),
                       scene.mover->localRotation());
    // The names and the relink wait for the move's next step.
    EXPECT_EQ(Names(), NamePair("DefaultCameraTarget", "Bridge"));

    // One more step resumes the routine after its last yield, and there it dirties navigation and
    // turns the names over.
    scene.world.Step();
    EXPECT_TRUE(scene.nav->TakeDirtied());
    EXPECT_EQ(Names(), NamePair("Bridge", ""));
    EXPECT_EQ(CameraTarget::GetFormattedCurrentCameraTargetName(), "Bridge");
}

TEST(CameraTarget, EachMoveTurnsMovesInDepthAndZoomsAsItsKindSays) {
    struct MoveCase {
        const char* label;
        // Takes the target as a parameter because a new scene and target are made for each case.
        std::function<Routine(CameraTarget&)> start;
        // Where this or movesInDepth is false, the rig keeps what it started with: no rotation,
        // depth 0.
        bool turns;
        bool movesInDepth;
        float zoomFactor;
    };
    const MoveCase cases[] = {
        {"MoveTo", [](CameraTarget& t) { return t.MoveTo(0.25f, Linear()); }, true, false, 1.0f},
        {"MoveToWithZAxis", [](CameraTarget& t) { return t.MoveToWithZAxis(0.25f, Linear()); }, true, true,
         1.0f},
        {"MoveToWithZoom",
         [](CameraTarget& t) { return t.MoveToWithZoom(0.25f, Linear(), ZoomLevels::Close); }, true, false,
         kCloseZoom},
        {"MoveToWithZoomNoRotation",
         [](CameraTarget& t) { return t.MoveToWithZoomNoRotation(0.25f, Linear(), ZoomLevels::Close); },
         false, false, kCloseZoom},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.label);
        CameraScene scene;
        // Zoomed out first, so that every move's destination size differs from where it starts.
        scene.camera->orthographicSize = 20.0f;
        // The depth of 7 and the turn of 30 degrees differ from the rig's start, so a move that
        // wrongly applies or skips either one shows.
        CameraTarget* target = scene.Target("Shot", {3, -2, 7}, Quaternion::Euler(0, 30, 0));
        auto handle = scene.Start([&] { return c.start(*target); });
        // A quarter of a second is 15 frames; 30 leave room for the closing step that sets the
        // names.
        scene.world.Step(30);
        EXPECT_FALSE(handle->IsRunning());

        const Vector3 p = scene.mover->position();
        EXPECT_NEAR(p.x, 3.0f, 1e-4f);
        EXPECT_NEAR(p.y, -2.0f, 1e-4f);
        EXPECT_NEAR(p.z, c.movesInDepth ? 7.0f : 0.0f, 1e-4f);
        ExpectSameRotation(c.turns ? Quaternion::Euler(0, 30, 0) : Quaternion::identity,
                           scene.mover->localRotation());
        EXPECT_NEAR(scene.camera->orthographicSize, scene.ZoomedSize(c.zoomFactor), 1e-4f);
        EXPECT_EQ(Names(), NamePair("Shot", ""));
    }
}

TEST(CameraTarget, CutPlacesTheRigAtOnceAndLeavesRotationAndSize) {
    CameraScene scene;
    const float size = scene.camera->orthographicSize;
    CameraTarget* target = scene.Target("Overlook", {5, 6, 9}, Quaternion::Euler(0, 90, 0));
    target->setBackgroundColorOnCamera = true;
    target->backgroundColor = Color(1.0f, 0.5f, 0.25f, 1.0f);
    const int finalUpdates = scene.nav->finalUpdates;
    scene.nav->TakeDirtied();

    // No frame is run after the cut, so everything checked below must have been done within the
    // call.
    target->LookAt();
    EXPECT_TRUE(scene.nav->TakeDirtied());

    // The target's depth of 9 is dropped and the rig keeps its own 0; the turn of 90 degrees is
    // not taken over either.
    ExpectNear({5, 6, 0}, scene.mover->position());
    ExpectSameRotation(Quaternion::identity, scene.mover->localRotation());
    EXPECT_EQ(scene.camera->orthographicSize, size);
    EXPECT_EQ(scene.camera->backgroundColor, Color(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_EQ(Names(), NamePair("Overlook", ""));
    // Live play relinks in the frame's own pass, not inside the call.
    EXPECT_EQ(scene.nav->finalUpdates, finalUpdates);
}

TEST(CameraTarget, MovesBlendTheBackgroundWhenAskedAndClampTheBlend) {
    CameraScene scene;
    CameraTarget* target = scene.Target("Dusk", {1, 1, 0});
    target->setBackgroundColorOnCamera = true;
    target->backgroundColor = Color(1.0f, 1.0f, 0.0f, 0.0f);
    scene.Start([&] { return target->MoveTo(1.0f, Linear()); });
    scene.world.Step(29);  // 30 advances: halfway
    const Color halfway = scene.camera->backgroundColor;
    // At t = 0.5 the blend from (0, 0, 0, 1) to (1, 1, 0, 0) is (0.5, 0.5, 0, 0.5); alpha is
    // blended like the other channels.
    EXPECT_NEAR(halfway.r, 0.5f, 0.01f);
    EXPECT_NEAR(halfway.b, 0.0f, 1e-6f);
    EXPECT_NEAR(halfway.a, 0.5f, 0.01f);

    // The blend starts from the colour of the move's start; t outside 0..1 is clamped.
    target->LerpColor(7.0f);
    EXPECT_EQ(scene.camera->backgroundColor, Color(1.0f, 1.0f, 0.0f, 0.0f));
    target->LerpColor(-3.0f);
    EXPECT_EQ(scene.camera->backgroundColor, Color(0.0f, 0.0f, 0.0f, 1.0f));

    // With the flag off LerpColor leaves the camera alone; t = 1 would otherwise give (1, 1, 0,
    // 0).
    target->setBackgroundColorOnCamera = false;
    target->LerpColor(1.0f);
    EXPECT_EQ(scene.camera->backgroundColor, Color(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST(CameraTarget, CancelledMoveEndsAtItsNextStepAndLeavesTheNamesToTheMoveThatTookOver) {
    CameraScene scene;
    CameraTarget* a = scene.Target("A", {10, 0, 0});
    CameraTarget* b = scene.Target("B", {0, 10, 0});
    auto moveA = scene.Start([&] { return a->MoveTo(1.0f, Linear()); });
    scene.world.Step(10);
    // Drops earlier requests, so the one found after the takeover comes from A's ending.
    scene.nav->TakeDirtied();

    // B starts in this frame's per-frame step; A's next step, in the same frame's routine phase, ends
    // it: still dirtying navigation, but leaving the names to B.
    auto moveB = scene.Start([&] { return b->MoveTo(0.5f, Linear()); });
    EXPECT_FALSE(a->animationInProgress());
    EXPECT_FALSE(moveA->IsRunning());
    EXPECT_TRUE(moveB->IsRunning());
    EXPECT_TRUE(scene.nav->TakeDirtied());
    EXPECT_EQ(Names(), NamePair("DefaultCameraTarget", "B"));

    // B needs 30 advances for its half second and then a closing step, so 40 frames are enough.
    scene.world.Step(40);
    EXPECT_FALSE(moveB->IsRunning());
    ExpectNear({0, 10, 0}, scene.mover->position());
    EXPECT_EQ(Names(), NamePair("B", ""));
}

TEST(CameraTarget, CutDuringAMoveKeepsTheCutsNames) {
    CameraScene scene;
    CameraTarget* a = scene.Target("A", {10, 0, 0});
    CameraTarget* b = scene.Target("B", {0, 10, 0});
    auto moveA = scene.Start([&] { return a->MoveTo(1.0f, Linear()); });
    scene.world.Step(5);
    // The cut cancels A's move at once, but A's routine has to take another step to end; the two
    // frames below give it that.
    b->LookAt();
    scene.world.Step(2);
    EXPECT_FALSE(moveA->IsRunning());
    // A's last step must not move the rig again, so it is still where the cut put it.
    ExpectNear({0, 10, 0}, scene.mover->position());
    EXPECT_EQ(Names(), NamePair("B", ""));
}

TEST(CameraTarget, StoppedMoveEndsAtItsNextStepAndNamesItsTarget) {
    CameraScene scene;
    CameraTarget* a = scene.Target("A", {10, 0, 0});
    auto move = scene.Start([&] { return a->MoveTo(1.0f, Linear()); });
    scene.world.Step(10);
    const Vector3 stoppedAt = scene.mover->position();
    // Ends the move without another taking over, so the closing step names A even though the rig
    // stopped short of it.
    a->StopMoving();
    scene.world.Step();
    EXPECT_FALSE(move->IsRunning());
    ExpectNear(stoppedAt, scene.mover->position());
    EXPECT_EQ(Names(), NamePair("A", ""));
}

TEST(CameraTarget, RestartingATargetsMoveRunsOneMoveNotTwo) {
    CameraScene scene;
    CameraTarget* a = scene.Target("A", {10, 0, 0});
    auto first = scene.Start([&] { return a->MoveTo(1.0f, Linear()); });
    scene.world.Step(10);
    // The second call finds the first move still running on the same target, and both would
    // advance that target's one progress value.
    scene.Start([&] { return a->MoveTo(1.0f, Linear()); });
    scene.world.Step(29);
    EXPECT_FALSE(first->IsRunning());
    // 30 advances of the second move alone; both advancing would have doubled the progress.
    EXPECT_NEAR(a->animationProgress(), 0.5f, 0.02f);
    EXPECT_EQ(Names(), NamePair("DefaultCameraTarget", "A"));
}

TEST(CameraTarget, UnderReplayEveryMoveLandsOnItsEndStateAndRelinksWithinItsFirstStep) {
    struct ReplayCase {
        const char* label;
        std::function<Routine(CameraTarget&)> start;
        Quaternion rotation;
        float zoomFactor;
        // Depth at the end: 4 is the target's own, which MoveToWithZAxis takes over; 0 is where
        // the rig started.
        float depth;
    };
    const Quaternion turned = Quaternion::Euler(0, 0, 25);
    const ReplayCase cases[] = {
        {"MoveTo", [](CameraTarget& t) { return t.MoveTo(3.0f, Linear()); }, turned, 1.0f, 0.0f},
        {"MoveToWithZAxis", [](CameraTarget& t) { return t.MoveToWithZAxis(3.0f, Linear()); }, turned, 1.0f,
         4.0f},
        {"MoveToWithZoom",
         [](CameraTarget& t) { return t.MoveToWithZoom(3.0f, Linear(), ZoomLevels::Close); }, turned,
         kCloseZoom, 0.0f},
        {"MoveToWithZoomNoRotation",
         [](CameraTarget& t) { return t.MoveToWithZoomNoRotation(3.0f, Linear(), ZoomLevels::Close); },
         Quaternion::identity, kCloseZoom, 0.0f},
    };
    for (const ReplayCase& c : cases) {
        SCOPED_TRACE(c.label);
        CameraScene scene;
        scene.camera->orthographicSize = 20.0f;
        CameraTarget* target = scene.Target("Checkpoint", {2, 3, 4}, turned);
        // The routine below is stepped by hand and no frame runs, so a navigation step counted
        // after this point was called by the move itself.
        const int lateSteps = scene.nav->lateSteps;
        const int finalUpdates = scene.nav->finalUpdates;
        // Set before the routine is made, so it holds whether it is read in the call or in the
        // first step.
        GameStart::FASTFORWARD = true;

        Routine move = c.start(*target);
        // False on the first call means that the routine never yielded: a move of three seconds
        // passes without a frame.
        EXPECT_FALSE(move.MoveNext());

        ExpectNear({2, 3, c.depth}, scene.mover->position());
        ExpectSameRotation(c.rotation, scene.mover->localRotation());
        EXPECT_NEAR(scene.camera->orthographicSize, scene.ZoomedSize(c.zoomFactor), 1e-4f);
        EXPECT_FALSE(target->animationInProgress());
        // One late step and one final pass: the move relinks navigation itself instead of leaving
        // that to the frame.
        EXPECT_EQ(scene.nav->lateSteps, lateSteps + 1);
        EXPECT_EQ(scene.nav->finalUpdates, finalUpdates + 1);
        EXPECT_EQ(Names(), NamePair("Checkpoint", ""));
    }
}

TEST(CameraTarget, CutUnderReplayRelinksWithinTheCall) {
    CameraScene scene;
    CameraTarget* target = scene.Target("Resume", {1, 2, 3});
    const int lateSteps = scene.nav->lateSteps;
    const int finalUpdates = scene.nav->finalUpdates;
    GameStart::FASTFORWARD = true;
    // The live cut leaves finalUpdates unchanged; under replay the cut runs the late step and the
    // final pass itself.
    target->LookAt();
    EXPECT_EQ(scene.nav->lateSteps, lateSteps + 1);
    EXPECT_EQ(scene.nav->finalUpdates, finalUpdates + 1);
    EXPECT_EQ(Names(), NamePair("Resume", ""));
}

TEST(CameraTarget, ZeroDurationReachesTheEndInItsFirstStepAndFinishesAtTheNext) {
    CameraScene scene;
    CameraTarget* target = scene.Target("Snap", {4, 4, 0});
    // Stepped by hand to tell the two steps apart: the first places the rig and yields, the second
    // sets the names. Even a move of no length thus yields once in live play.
    Routine move = target->MoveTo(0.0f, Linear());
    EXPECT_TRUE(move.MoveNext());
    ExpectNear({4, 4, 0}, scene.mover->position());
    EXPECT_FALSE(target->animationInProgress());
    EXPECT_FALSE(move.MoveNext());
    EXPECT_EQ(Names(), NamePair("Snap", ""));
}

TEST(CameraTarget, BadDurationOrNoRigIsReportedAndNeverHoldsTheCamera) {
    CameraScene scene;
    scene.world.log().ExpectError("is not a duration");
    CameraTarget* target = scene.Target("Odd", {4, 4, 0});
    // A negative duration is reported and then behaves like zero: one yield with the rig at its
    // end, then done.
    Routine move = target->MoveTo(-2.0f, Linear());
    EXPECT_TRUE(move.MoveNext());
    EXPECT_FALSE(move.MoveNext());
    ExpectNear({4, 4, 0}, scene.mover->position());

    engine::Object::Destroy(scene.rig->gameObject());
    // Destruction takes effect with the frame, so a step is needed before the rig counts as
    // missing.
    scene.world.Step();
    scene.world.log().ExpectError("needs the scene's CameraController");
    target->LookAt();
    Routine orphan = target->MoveTo(1.0f, Linear());
    // Without a rig the move ends in its first step and does not wait for one to appear.
    EXPECT_FALSE(orphan.MoveNext());
    // One report comes from the cut and one from the move.
    EXPECT_EQ(scene.world.log().Count(engine::LogLevel::Error, "needs the scene's CameraController"), 2);
}

TEST(CameraTarget, FormattedNameJoinsCurrentAndTransitioning) {
    // The arrow depends on the second name alone, so an empty first name still gives the arrow
    // with its leading space.
    const std::pair<NamePair, std::string> cases[] = {
        {{"A", "B"}, "A -> B"},
        {{"A", ""}, "A"},
        {{"", "B"}, " -> B"},
    };
    testkit::TestWorld world;
    for (const auto& [names, formatted] : cases) {
        SCOPED_TRACE(formatted);
        CameraTarget::SetCurrentCameraTargetNames(names.first, names.second);
        EXPECT_EQ(CameraTarget::GetFormattedCurrentCameraTargetName(), formatted);
    }
    // The names are static and outlive the loop. The reset restores the default current name, not
    // an empty one.
    CameraTarget::ResetCurrentCameraTargetNames();
    EXPECT_EQ(Names(), NamePair("DefaultCameraTarget", ""));
}

TEST(CameraTarget, RegistryHoldsEnabledTargetsAndDestroyingOneKeepsTheOthers) {
    CameraScene scene;
    CameraTarget* a = scene.Target("A", {});
    CameraTarget* b = scene.Target("B", {});
    CameraTarget* c = scene.Target("C", {});
    // Lists the registry in its own order. A destroyed target left in it would show up as dead and
    // fail the comparison.
    auto registered = [] {
        std::vector<std::string> names;
        for (const auto& entry : CameraTarget::allCameraTargets())
            names.push_back(entry ? entry->gameObject()->name : "dead");
        return names;
    };
    EXPECT_EQ(registered(), (std::vector<std::string>{"A", "B", "C"}));

    b->SetEnabled(false);
    EXPECT_EQ(registered(), (std::vector<std::string>{"A", "C"}));
    // Enabling appends, so B comes back behind C and not in its old place.
    b->SetEnabled(true);
    EXPECT_EQ(registered(), (std::vector<std::string>{"A", "C", "B"}));

    // The others stay registered, so a later cut still cancels their moves.
    engine::Object::Destroy(a->gameObject());
    scene.world.Step();
    EXPECT_EQ(registered(), (std::vector<std::string>{"C", "B"}));
    scene.Start([&] { return c->MoveTo(1.0f, Linear()); });
    // C's move is under way when B cuts, and the cut reaches it through the registry.
    b->LookAt();
    EXPECT_FALSE(c->animationInProgress());
}

TEST(CameraTargetProxy, RunsTheTargetsMoveNestedAndEndsWithIt) {
    CameraScene scene;
    CameraTarget* target = scene.Target("Far", {6, 0, 0});
    auto* proxy = scene.world.Spawn<CameraTargetProxy>("Proxy");
    proxy->targetCamera = target;

    // By hand, the relay yields the target's move as a nested routine and is done at its next
    // step. Waiting out the half second is the scheduler's work, not the relay's.
    Routine relay = proxy->MoveToWithZ(0.5f, Linear());
    EXPECT_TRUE(relay.MoveNext());
    EXPECT_EQ(relay.Current().Kind(), engine::YieldKind::Nested);
    EXPECT_FALSE(relay.MoveNext());

    // Started, it ends the frame the target's move does.
    auto handle = scene.Start([&] { return proxy->MoveTo(0.5f, Linear()); });
    // The nested move has had its first step in the same frame that started the relay.
    EXPECT_TRUE(target->animationInProgress());
    while (target->animationInProgress()) scene.world.Step();
    // The target's last advance comes one frame before its routine returns, so the relay still
    // runs here and ends together with it.
    EXPECT_TRUE(handle->IsRunning());
    scene.world.Step();
    EXPECT_FALSE(handle->IsRunning());
    EXPECT_EQ(Names(), NamePair("Far", ""));
}

TEST(CameraTargetProxy, UnderReplayEndsInItsFirstStep) {
    CameraScene scene;
    CameraTarget* target = scene.Target("Far", {6, 0, 0});
    auto* proxy = scene.world.Spawn<CameraTargetProxy>("Proxy");
    proxy->targetCamera = target;
    GameStart::FASTFORWARD = true;
    Routine relay = proxy->MoveToWithZoom(2.0f, Linear(), ZoomLevels::Close);
    // Under replay the relay completes the target's move within its own first step instead of
    // yielding it, so stepping by hand needs no scheduler.
    EXPECT_FALSE(relay.MoveNext());
    ExpectNear({6, 0, 0}, scene.mover->position());
    EXPECT_EQ(Names(), NamePair("Far", ""));
}

TEST(CameraTargetProxy, WithoutATargetReportsAndGivesAFinishedRoutine) {
    CameraScene scene;
    scene.world.log().ExpectError("CameraTargetProxy has no targetCamera");
    auto* proxy = scene.world.Spawn<CameraTargetProxy>("Proxy");
    Routine relay = proxy->MoveToWithZoomNoRotation(1.0f, Linear(), ZoomLevels::Close);
    // The routine is done before anything has stepped it.
    EXPECT_TRUE(relay.Done());
}

TEST(CameraTarget, SceneLogicStartsCutsAndMovesByName) {
    CameraScene scene;
    RegisterCameraTypes();
    CameraTarget* target = scene.Target("Named", {3, 3, 0});
    const engine::TypeInfo* type = engine::TypeRegistry::Find("CameraTarget");
    ASSERT_NE(type, nullptr);

    // Invoke takes its arguments as Values in parameter order; the enum goes in as its registered
    // type together with the number of the constant.
    engine::InvokeResult result =
        type->Invoke("MoveToWithZoom", target,
                     std::vector<engine::Value>{
                         engine::Value(0.1f), engine::Value(Linear()),
                         engine::Value(engine::EnumValue{engine::TypeRegistry::FindFor<ZoomLevels>(),
                                                         static_cast<std::int32_t>(ZoomLevels::Close)})});
    ASSERT_TRUE(result.ok) << result.error;
    // The Routine comes back inside the Value as a shared_ptr, and the assertion below stops the
    // test before a null one is stepped.
    auto* routine = result.value.TryGet<std::shared_ptr<Routine>>();
    ASSERT_NE(routine, nullptr);
    while ((*routine)->MoveNext()) scene.world.Step();
    ExpectNear({3, 3, 0}, scene.mover->position());
    EXPECT_NEAR(scene.camera->orthographicSize, scene.ZoomedSize(kCloseZoom), 1e-4f);

    for (const char* name : {"CameraTargetProxy", "CameraShake", "CameraMatrixTransition", "FrustumModifier",
                             "RenderAndDispose", "CameraPostRender"})
        EXPECT_NE(engine::TypeRegistry::Find(name), nullptr) << name;
    const engine::TypeInfo* proxy = engine::TypeRegistry::Find("CameraTargetProxy");
    // These strings are the names that scene logic looks up. The proxy's depth move is
    // MoveToWithZ, while the target's own is MoveToWithZAxis.
    for (const char* name : {"MoveTo", "MoveToWithZ", "MoveToWithZoom", "MoveToWithZoomNoRotation"})
        EXPECT_NE(proxy->FindMethod(name), nullptr) << name;
}
