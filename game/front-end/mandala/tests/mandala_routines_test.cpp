// The mandala controller's routines that level logic runs by name (PlayMandala, DrawOn, ScaleMandala),
// its three-dimensional figure (the back projection, the kaleidoscope groups, the 4D clock) and the
// level name a drawing is saved under.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/math/quaternion.h"
#include "engine/reflect/type_info.h"
#include "engine/reflect/type_registry.h"
#include "engine/reflect/value.h"
#include "engine/render/line_renderer.h"
#include "game/flow/boot/game_start.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/map/level_map.h"
#include "game/flow/map/scene_list.h"
#include "game/front-end/mandala/mandala_controller.h"
#include "game/front-end/mandala/mandala_follower.h"
#include "game/front-end/mandala/mandala_layout.h"
#include "game/front-end/mandala/mandala_pen.h"
#include "testkit/game/logic_scene.h"
#include "testkit/game/mandala_figure.h"

namespace {

using engine::Vector3;
using mandala_test::Figure;
using Loop = MandalaController::LoopMode;

// A sixteenth of a second has an exact binary form, so sums of frames carry no rounding: four
// frames are exactly 0.25 s. Several checks below rely on this when they count frames up to an
// end.
constexpr float kFrame = 1.0f / 16.0f;

/// A started Display figure replaying the generated 189-point circle, 80 long, with its completion
/// bookmark recorded by a probe.
struct Replay : Figure {
    // The probe adds one entry each time the bookmark is played, so the size of this log is the
    // number of completions.
    logictest::PlayLog log;

    // Usage, generator and bookmark are set before the first world step, because the controller
    // starts in that step and must find them already in place.
    explicit Replay(
        MandalaController::HistoryGenerator generator = MandalaController::HistoryGenerator::Circle)
        : Figure(kFrame) {
        controller->onCompletedBookmark = mandala_test::RecordedBookmark(world, log, "Completed");
        controller->usage = MandalaController::Usage::Display;
        controller->generateHistory = generator;
        world.Step();
    }
    // The replay flag is static and would outlive the figure. Clearing it here also covers a test
    // that leaves early through a failed ASSERT.
    ~Replay() { GameStart::FASTFORWARD = false; }

    // Starting a routine already runs it up to its first yield, so a routine with nothing to wait
    // for has ended when this returns.
    std::shared_ptr<engine::RoutineHandle> Run(engine::Routine routine) {
        return controller->StartCoroutine(std::move(routine));
    }
    int Completions() { return static_cast<int>(log.Plays().size()); }
};

// Length and radius share one progress value t: the length runs from 60 to 80 and the follow
// distance from 2 to 6. After one frame t = 1/16, which gives 60 + 20/16 = 61.25 and 2 + 4/16 =
// 2.25. The completion bookmark and the pen's status must change only when t reaches 1.
TEST(MandalaRoutines, DrawOnGrowsTheFigureWhileTheTipTravelsToTheEnd) {
    Replay r;
    MandalaController& c = *r.controller;
    const auto handle = r.Run(c.DrawOn(1.0f, 2.0f, false));
    // The first step runs in the call: a sixteenth of the way from length 60 and radius 2.
    EXPECT_FLOAT_EQ(c.maxFollowDistance, 2.25f);
    EXPECT_FLOAT_EQ(c.displayStartLength, 61.25f);
    // The last argument of DrawOn picks the display scale: false gives 1, while true, used in the
    // next test, gives the normalised scale.
    EXPECT_EQ(c.displayScale, 1.0f);
    // With the frame run by the call this makes fifteen, so t = 15/16 and the radius is 2 + 4 x
    // 15/16 = 5.75, one frame short of the end.
    r.world.Step(14);
    EXPECT_TRUE(handle->IsRunning());
    EXPECT_FLOAT_EQ(c.maxFollowDistance, 5.75f);
    EXPECT_EQ(r.Completions(), 0);
    EXPECT_EQ(r.pen->status(), MandalaPen::Status::Waiting);
    r.world.Step();  // the sixteenth step reaches the end
    EXPECT_FALSE(handle->IsRunning());
    // The end values are compared exactly, unlike those on the way: the routine has to land on its
    // targets and not merely near them.
    EXPECT_EQ(c.maxFollowDistance, 6.0f);
    EXPECT_EQ(c.displayStartLength, 80.0f);
    EXPECT_EQ(r.Completions(), 1);
    EXPECT_EQ(r.pen->status(), MandalaPen::Status::MandalaComplete);
}

// Each row must end inside the starting call and still leave the same result as a full run: the
// tip at the last length, the normalised scale, one completion and a completed pen. A shortcut
// that skipped the bookmark would leave level logic waiting for it.
TEST(MandalaRoutines, DrawOnEndsAtOnceUnderTheReplayFlagAndOnALineWithNoTravel) {
    struct Case {
        const char* name;
        bool fastForward;
        MandalaController::HistoryGenerator generator;
        // The length expected at the end: 80 for the circle, and 0 when the generator makes no
        // points and there is no last length to stand at.
        float startLength;
    };
    const Case cases[] = {
        {"replay flag", true, MandalaController::HistoryGenerator::Circle, 80.0f},
        {"empty line", false, MandalaController::HistoryGenerator::None, 0.0f},
        {"zero time", false, MandalaController::HistoryGenerator::Circle, 80.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Replay r(c.generator);
        // The flag goes up after the figure has started, so it is the routine that meets it and
        // not the start-up. The destructor of Replay lowers it again before the next row.
        GameStart::FASTFORWARD = c.fastForward;
        // The flagged row asks for a full second, so nothing but the flag can explain its
        // immediate end. The other rows pass zero seconds.
        const auto handle = r.Run(r.controller->DrawOn(c.fastForward ? 1.0f : 0.0f, 2.0f, true));
        EXPECT_FALSE(handle->IsRunning());
        EXPECT_EQ(r.controller->displayStartLength, c.startLength);
        EXPECT_EQ(r.controller->displayScale, r.controller->GetNormalizedDisplayScale());
        EXPECT_EQ(r.Completions(), 1);
        EXPECT_EQ(r.pen->status(), MandalaPen::Status::MandalaComplete);
    }
}

// The width follows from + (to - from) x curve(t), with t the share of the duration that has
// passed. Halfway that is 1 + 2 x 0.25 = 1.5, where a straight ease would give 2.
TEST(MandalaRoutines, ScaleMandalaEasesThePenWidthThroughTheCurve) {
    struct Case {
        const char* name;
        float duration;
        bool fastForward;
        // The number of entries also sets how many frames are run: five widths mean the call and
        // four frames, and the routine must have ended by the last one.
        std::vector<float> widths;  // after the call, then after each frame
    };
    // The curve squares t: widths 1 + 2 t^2 at t = 0, 1/4, 1/2, 3/4, then the target.
    const Case cases[] = {
        {"eased", 0.25f, false, {1.0f, 1.125f, 1.5f, 2.125f, 3.0f}},
        {"no duration", 0.0f, false, {3.0f}},
        {"replay flag", 0.25f, true, {3.0f}},
    };
    engine::AnimationCurve square;
    // The keys sit at quarters because 0.25 s is four frames of 1/16 s. The curve is therefore
    // read on its keys, and its shape between them does not affect the expected widths.
    for (int i = 0; i <= 4; ++i) {
        const float t = static_cast<float>(i) / 4.0f;
        square.AddKey(t, t * t);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Figure f(kFrame);
        f.world.Step();
        GameStart::FASTFORWARD = c.fastForward;
        const auto handle =
            f.controller->StartCoroutine(f.controller->ScaleMandala(1.0f, 3.0f, c.duration, square));
        for (std::size_t i = 0; i < c.widths.size(); ++i) {
            // The first width is checked before any frame, since the call itself already sets it.
            if (i > 0) f.world.Step();
            EXPECT_NEAR(f.line->widthMultiplier, c.widths[i], 1e-4f) << "step " << i;
        }
        EXPECT_FALSE(handle->IsRunning());
        // Only Replay lowers the flag by itself. This test uses a plain Figure, so the flag is
        // cleared by hand before the next row builds its own.
        GameStart::FASTFORWARD = false;
    }
}

// The handle may keep running only when waiting is asked for, the mode is NoLoop, the figure is a
// Display and the line has points. A wrapping replay has no end to wait for, so its row returns at
// once although it passes wait = true.
TEST(MandalaRoutines, PlayMandalaStartsTheReplayAndWaitsOnlyForANoLoopEnd) {
    struct Case {
        const char* name;
        MandalaController::Usage usage;
        MandalaController::HistoryGenerator generator;
        Loop mode;
        bool wait;
        bool running;
        // Expected values after the call. The Create row and the empty row show speeds other than
        // the 20 passed in, so there the routine must not have taken the caller's speed.
        float startLength, speed;
    };
    using U = MandalaController::Usage;
    using G = MandalaController::HistoryGenerator;
    // The start is the fraction of the last length: a half of the 80-long circle stands at 40.
    const Case cases[] = {
        {"no loop, waiting", U::Display, G::Circle, Loop::NoLoop, true, true, 40.0f, 20.0f},
        {"no loop, not waiting", U::Display, G::Circle, Loop::NoLoop, false, false, 40.0f, 20.0f},
        {"wrap", U::Display, G::Circle, Loop::Wrap, true, false, 40.0f, 20.0f},
        {"create use", U::Create, G::Circle, Loop::NoLoop, true, false, 0.0f, 10.0f},
        {"empty line", U::Display, G::None, Loop::NoLoop, true, false, -1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Figure f(kFrame);
        f.controller->usage = c.usage;
        f.controller->generateHistory = c.generator;
        f.world.Step();
        // A start of -1 can't come from a clamped fraction, so it marks a value that was never
        // written. The empty line must leave it at -1, while the Create row begins from 0 and must
        // stay there.
        f.controller->displayStartLength = -1.0f;
        if (c.usage == U::Create) f.controller->displayStartLength = 0.0f;
        const auto handle =
            f.controller->StartCoroutine(f.controller->PlayMandala(0.5f, 20.0f, c.mode, c.wait));
        EXPECT_EQ(handle->IsRunning(), c.running);
        EXPECT_EQ(f.controller->displayStartLength, c.startLength);
        EXPECT_EQ(f.controller->displaySpeed, c.speed);
        // Only the first row still has a running routine; the frames below check how its wait
        // ends.
        if (!c.running) continue;
        f.world.Step(32);  // 40 more at 20 a second: the end is passed in the 33rd frame
        // 32 frames are exactly 2 s, so the tip stands at 40 + 2 x 20 = 80, on the end but not
        // past it. The replay counts as complete only once the end is passed.
        EXPECT_TRUE(handle->IsRunning());
        f.world.Step();
        EXPECT_TRUE(f.controller->isComplete());
        EXPECT_FALSE(handle->IsRunning());
    }
}

// The fraction is limited to 0..1 before it is multiplied by the last length. A fraction of 2
// gives 80 and not 160, and -1 gives 0.
TEST(MandalaRoutines, PlayMandalaClampsItsStart) {
    for (const float fraction : {-1.0f, 0.0f, 2.0f}) {
        SCOPED_TRACE(fraction);
        Figure f(kFrame);
        f.controller->usage = MandalaController::Usage::Display;
        f.controller->generateHistory = MandalaController::HistoryGenerator::Circle;
        f.world.Step();
        // Speed 0 keeps the tip where the routine put it, so the check reads the clamped start
        // itself.
        f.controller->StartCoroutine(f.controller->PlayMandala(fraction, 0.0f, Loop::Wrap, false));
        EXPECT_EQ(f.controller->displayStartLength, fraction > 0.0f ? 80.0f : 0.0f);
    }
}

// Invoking by name hands back a routine that has not run yet, so the test drives it with MoveNext
// instead of the scheduler. A false result means the body ran to its end in that single step,
// which these arguments allow: no wait in the first call and zero durations in the others.
TEST(MandalaRoutines, LevelLogicRunsTheRoutinesByName) {
    Replay r;
    const engine::TypeInfo* type = engine::TypeRegistry::Find("MandalaController");
    ASSERT_NE(type, nullptr);
    // The values must match the parameters of PlayMandala in order and kind: start fraction,
    // speed, loop mode, wait. The enum travels with its own type entry, registered under the
    // nested name. The expected start is 0.25 x 80 = 20.
    const engine::Value play[] = {
        engine::Value(0.25f), engine::Value(0.0f),
        engine::Value(engine::EnumValue{engine::TypeRegistry::Find("MandalaController.LoopMode"),
                                        static_cast<std::int32_t>(Loop::NoLoop)}),
        engine::Value(false)};
    engine::InvokeResult result = type->Invoke("PlayMandala", r.controller, play);
    ASSERT_TRUE(result) << result.error;
    std::shared_ptr<engine::Routine> routine = result.value.AsRoutine();
    ASSERT_NE(routine, nullptr);
    EXPECT_FALSE(routine->MoveNext());
    EXPECT_EQ(r.controller->displayStartLength, 20.0f);
    EXPECT_EQ(r.controller->loopMode, Loop::NoLoop);

    // With a duration of 0 the width goes straight to its target of 2, whatever the curve says.
    const engine::Value scale[] = {engine::Value(1.0f), engine::Value(2.0f), engine::Value(0.0f),
                                   engine::Value(engine::AnimationCurve::Linear(0, 0, 1, 1))};
    result = type->Invoke("ScaleMandala", r.controller, scale);
    ASSERT_TRUE(result) << result.error;
    routine = result.value.AsRoutine();
    ASSERT_NE(routine, nullptr);
    EXPECT_FALSE(routine->MoveNext());
    EXPECT_EQ(r.line->widthMultiplier, 2.0f);

    const engine::Value draw[] = {engine::Value(0.0f), engine::Value(6.0f), engine::Value(false)};
    result = type->Invoke("DrawOn", r.controller, draw);
    ASSERT_TRUE(result) << result.error;
    routine = result.value.AsRoutine();
    ASSERT_NE(routine, nullptr);
    EXPECT_FALSE(routine->MoveNext());
    // One completion in total, so neither PlayMandala nor ScaleMandala played the bookmark on the
    // way here.
    EXPECT_EQ(r.Completions(), 1);
}

/// A figure laid out from a layout: one template point (a follower twice symmetric with mirrors, a
/// pen and its line) with a back projection and the kaleidoscope animation over a period of 4 s.
struct LaidOut : Figure {
    // Kept so that a test can see it switched on with the third dimension.
    engine::GameObject* mask = nullptr;

    LaidOut() : Figure(kFrame) {
        engine::GameObject* templates = world.Create("Templates");
        // The template hangs under an inactive parent, so it is not active in the scene itself;
        // the figure under test is made of copies of it.
        templates->SetActive(false);
        engine::GameObject* point = world.Create("Point", templates);
        auto* follower = point->AddComponent<MandalaFollower>();
        auto* pen = point->AddComponent<MandalaPen>();
        // The pen is tied to the follower and line of its own point. The tests read these links on
        // the copies, where each must lead to the copy's own parts.
        pen->mandalaFollower = follower;
        pen->lineRenderer = world.Create("Line", point)->AddComponent<engine::LineRenderer>();
        MandalaLayout& figure = Layout();
        MandalaLayout::PointDefinition definition;
        definition.prefabToSpawn = point;
        definition.follower.degreeOfSymmetry = 2;
        definition.follower.createMirror = true;
        // This choice shows up later: once the figure turns three-dimensional, the objects of the
        // back lines are active but their renderers stay disabled.
        definition.pen.hideLine = MandalaPenLayout::HideTiming::OnComplete;
        figure.points.push_back(definition);
        figure.threeDeeParams.useBackProjection = true;
        figure.fourDeeParams.enabled = true;
        figure.fourDeeParams.animationMode = MandalaLayout::FourDeeAnimationMode::KALEIDOSCOPE;
        // At 4 s a turn, one frame of 1/16 s is 1/64 of a turn, or 5.625 degrees.
        figure.fourDeeParams.animationPeriod = 4.0f;
        mask = world.Create("Depth Mask", controller->gameObject());
        mask->SetActive(false);
        controller->mandalaDepthMask = mask;
        // The scene's own figure parent goes: the layout makes its own.
        controller->mandalaParent = parent->transform();
        // The figure is built in this step, so the layout, the mask and the parent all have to be
        // set above it.
        world.Step();
    }

    // Gives null when there is no child of that name, so callers assert on the result before using
    // it.
    engine::Transform* Child(const char* name) const { return controller->transform()->Find(name); }
};

TEST(MandalaFigure, ALayoutLaysOutTheFigureItsBackProjectionAndTheKaleidoscopeGroups) {
    LaidOut f;
    const MandalaController& c = *f.controller;
    engine::Transform* front = f.Child("MandalaParent");
    engine::Transform* back = f.Child("MandalaParent_BackProjections");
    ASSERT_NE(front, nullptr);
    ASSERT_NE(back, nullptr);
    // The constructor pointed this at the scene's own parent, so finding the new one here shows
    // that the layout replaced it.
    EXPECT_EQ(c.mandalaParent.Get(), front);
    EXPECT_EQ(c.mandalaParentBackProjection.Get(), back);
    EXPECT_EQ(back->GetChild(0)->gameObject()->name, "Point_BackProjection");

    // Two turns with a mirror each: four followers in front and four behind, each with its pen.
    ASSERT_EQ(c.followers().size(), 4u);
    ASSERT_EQ(c.pens().size(), 4u);
    ASSERT_EQ(c.backFollowers().size(), 4u);
    ASSERT_EQ(c.backPens().size(), 4u);
    for (MandalaPen* pen : c.backPens()) {
        EXPECT_FALSE(pen->lineRenderer->gameObject()->activeSelf()) << "hidden until three-dimensional";
        EXPECT_TRUE(pen->transform()->IsChildOf(back));
    }

    // The followers are grouped by the sign of their angle ratio, where they stood.
    engine::Transform* normal = c.normalFollowerGroup();
    engine::Transform* mirrored = c.mirroredFollowerGroup();
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(mirrored, nullptr);
    EXPECT_EQ(normal->parent(), front);
    EXPECT_EQ(normal->gameObject()->name, "NormalFollowers");
    EXPECT_EQ(mirrored->gameObject()->name, "MirroredFollowers");
    for (MandalaFollower* follower : c.followers()) {
        // A ratio of exactly 0 counts as normal, the same split the lines are checked against
        // below.
        engine::Transform* group = follower->layout.angleRatio >= 0.0f ? normal : mirrored;
        EXPECT_EQ(follower->transform()->parent(), group);
        // Moving a follower under a group must not shift it. The groups add no offset of their
        // own, so the local position still equals the one computed from the tip.
        const Vector3 expected = follower->GetPosition(c.tipInputPoint());
        EXPECT_NEAR(Vector3::Distance(follower->transform()->localPosition(), expected), 0.0f, 1e-4f);
    }
    for (MandalaPen* pen : c.pens()) {
        const float ratio = pen->mandalaFollower->layout.angleRatio;
        // A line goes to the group of the follower it draws for; otherwise the drawn line would
        // stay behind when its group turns.
        EXPECT_EQ(pen->lineRenderer->transform()->parent(), ratio >= 0.0f ? normal : mirrored);
    }
}

// The groups stay at rest until the figure is made three-dimensional. From then on the normal and
// the mirrored group turn by equal and opposite angles, and calling the method again starts the
// clock from 0.
TEST(MandalaFigure, ThreeDimensionalisingShowsTheBackAndStartsTheKaleidoscopeClock) {
    LaidOut f;
    MandalaController& c = *f.controller;
    // Three frames pass first, to show that running the world alone does not start the turning.
    f.world.Step(3);
    EXPECT_EQ(c.normalFollowerGroup()->localRotation(), engine::Quaternion::identity) << "no clock yet";

    c.ThreeDimensionaliseMandala();
    EXPECT_TRUE(c.drawMandalaInThreeDee());
    EXPECT_TRUE(f.mask->activeSelf());
    EXPECT_TRUE(c.isAnimatingMandalaPoints);
    EXPECT_EQ(c.mandalaAnimationAbsoluteElapsedTime, 0.0f);
    for (MandalaPen* pen : c.backPens()) {
        EXPECT_TRUE(pen->lineRenderer->gameObject()->activeSelf());
        EXPECT_FALSE(pen->lineRenderer->enabled()) << "its layout hides the line on completion";
    }

    // The first frame reads the clock at 0, the second at 1/16 s: 1/64 of a turn each way.
    f.world.Step(2);
    // The clock lags one frame behind the steps, because it is read before the frame's time is
    // added: two steps give 1/16 s and not 2/16.
    EXPECT_FLOAT_EQ(c.mandalaAnimationElapsedTime, kFrame);
    const Vector3 normalUp = c.normalFollowerGroup()->localRotation() * Vector3::up;
    const Vector3 mirroredUp = c.mirroredFollowerGroup()->localRotation() * Vector3::up;
    // 360 degrees / 4 s x 1/16 s = 5.625 degrees. A negative angle about forward carries up
    // towards +X, which the last check of this block confirms without relying on the quaternion.
    const Vector3 expectedNormal = engine::Quaternion::AngleAxis(-5.625f, Vector3::forward) * Vector3::up;
    const Vector3 expectedMirrored = engine::Quaternion::AngleAxis(5.625f, Vector3::forward) * Vector3::up;
    EXPECT_NEAR(Vector3::Distance(normalUp, expectedNormal), 0.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(mirroredUp, expectedMirrored), 0.0f, 1e-5f);
    EXPECT_GT(normalUp.x, 0.0f) << "the normal group turns towards +X";

    // One call has to reach the pens of both sides, or the back would be drawn at another width
    // than the front.
    c.SetPenScale(0.5f);
    for (MandalaPen* pen : c.backPens()) EXPECT_EQ(pen->lineRenderer->widthMultiplier, 0.5f);
    for (MandalaPen* pen : c.pens()) EXPECT_EQ(pen->lineRenderer->widthMultiplier, 0.5f);

    // An easing curve over 2 s scales the clock: at 1/8 s a straight curve gives (1/8 / 2) x 1/8.
    f.Layout().fourDeeParams.kaleidoscopeAnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    f.Layout().fourDeeParams.kaleidoscopeAnimationCurveDuration = 2.0f;
    c.ThreeDimensionaliseMandala();
    EXPECT_EQ(c.mandalaAnimationAbsoluteElapsedTime, 0.0f) << "the clock restarts";
    // Three steps read the clock at 0, 1/16 and 1/8 s. The curve is then at 0.125 / 2 = 0.0625,
    // and 0.0625 x 0.125 = 0.0078125 s is the scaled time.
    f.world.Step(3);
    EXPECT_FLOAT_EQ(c.mandalaAnimationElapsedTime, 0.125f / 2.0f * 0.125f);
}

// A Create figure takes the name of the level whose scene list holds the active scene's path.
// Without a match, or without a game flow to ask, it keeps the name set in the scene; a Display
// figure keeps its name even when a level matches.
TEST(MandalaController, ADrawingIsNamedAfterTheLevelHoldingTheScene) {
    struct Case {
        const char* name;
        bool withFlow;
        const char* levelScene;
        MandalaController::Usage usage;
        const char* mandalaName;
    };
    using U = MandalaController::Usage;
    const Case cases[] = {
        {"level found", true, "s/Mandala.json", U::Create, "L1"},
        {"no level holds the scene", true, "s/Other.json", U::Create, "From Scene"},
        {"no game flow", false, "s/Mandala.json", U::Create, "From Scene"},
        {"display keeps its name", true, "s/Mandala.json", U::Display, "From Scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Figure f(kFrame);
        auto* level = engine::Object::Create<SceneList>();
        // The expected name is this one, not the scene path listed under it.
        level->name = "L1";
        level->scenes.emplace_back(c.levelScene);
        auto* map = engine::Object::Create<LevelMap>();
        map->sceneLists.emplace_back(level);
        GameFlowService::ForceStartSequenceOff();  // a scene without the title card
        if (c.withFlow) f.world.Spawn<GameFlowService>("Flow")->levelMap = map;
        // The path and the figure's fields are set before the step, because the name is settled
        // when the controller starts.
        engine::SceneManager::GetActiveScene()->path = "s/Mandala.json";
        f.controller->mandalaName = "From Scene";
        f.controller->usage = c.usage;
        f.world.Step();
        EXPECT_EQ(f.controller->mandalaName, c.mandalaName);
        // The map and the level are made outside the world, so the test destroys them itself, the
        // map first because it refers to the level.
        engine::Object::DestroyImmediate(map);
        engine::Object::DestroyImmediate(level);
    }
}

}  // namespace
