// The mandala controller: its start in both uses, the pen's polar motion and the points it records,
// the visible window, the replay's loop modes and the figure operations that scene logic calls.

#include "game/front-end/mandala/mandala_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/camera/camera.h"
#include "engine/core/time.h"
#include "engine/io/application.h"
#include "engine/math/clock.h"
#include "engine/math/quaternion.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "game/flow/boot/game_start.h"
#include "game/foundation/services/interface_collector_service.h"
#include "game/foundation/sound/scene_audio.h"
#include "game/front-end/mandala/mandala_follower.h"
#include "game/front-end/mandala/mandala_pen.h"
#include "game/front-end/mandala/polar_coordinates.h"
#include "game/front-end/photo/camera_menu_controller.h"
#include "game/world/camera/camera_service.h"
#include "platform/audio/sound_engine.h"
#include "testkit/game/input_scene.h"
#include "testkit/game/mandala_figure.h"

namespace {

using engine::Vector3;
using mandala_test::Figure;

// A sixteenth of a second is an exact binary fraction, so adding up frames brings no rounding: at
// speed 10 one frame is exactly 0.625, and eight frames are exactly 5.
constexpr float kFrame = 1.0f / 16.0f;

// Compares each component by itself, so the tolerance bounds the error per axis and not the
// distance between the points. A failure names the axis that is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// A started figure in Display use with a circle of 189 points 80 long.
struct CircleDisplay : Figure {
    // Usage and generator are set before the first Step because the line is made when the
    // controller starts. That same step is also a display frame, but the speed is still 0, so the
    // replay has not moved when a test takes over.
    explicit CircleDisplay(
        MandalaController::HistoryGenerator generator = MandalaController::HistoryGenerator::Circle)
        : Figure(kFrame) {
        controller->usage = MandalaController::Usage::Display;
        controller->generateHistory = generator;
        world.Step();
    }
};

// The two blank points added before the start must be gone afterwards: starting in Create use
// replaces whatever the line held. The single point left stands at distance 5 straight up, and its
// polarDistance is that distance over the full radius of 6, 5 / 6. With one point the window ends
// at index 0 and the tip lies fully on it.
TEST(MandalaController, CreateStartsWithOnePointAtTheInitialDistance) {
    Figure f;
    f.controller->lineHistory.AddPoint({});
    f.controller->lineHistory.AddPoint({});
    f.world.Step();
    const MandalaController& c = *f.controller;
    ASSERT_EQ(c.lineHistory.points.size(), 1u);
    ExpectNear(c.lineHistory.points[0].inputPosition, {0, 5, 0});
    EXPECT_FLOAT_EQ(c.lineHistory.points[0].polarDistance, 5.0f / 6.0f);
    EXPECT_EQ(c.inputPolar(), PolarCoordinates(5.0f, 0.0f));
    EXPECT_EQ(c.followers().size(), 1u);
    ASSERT_EQ(c.pens().size(), 1u);
    EXPECT_EQ(c.windowEnd(), 0);
    EXPECT_EQ(c.tipParam(), 1.0f);
    // The follower sits on the tip; with no follower layout it repeats the pen's position.
    EXPECT_EQ(c.tipInputPoint(), c.lineHistory.points[0]);
}

// The finger's position does not place the pen; the polar difference between two finger positions
// is added to the pen's own polar position. ApplyInputDelta takes the new position first and the
// old one second, so swapping the arguments turns the motion round.
TEST(MandalaController, TheFingersPolarMotionMovesThePenAroundTheCentre) {
    struct Case {
        const char* name;
        Vector3 from, to;
        Vector3 pen;
    };
    // Angles run from up towards +X. From (-2, 0) to (0, 2) is -90 to 0 degrees, again +90, so the
    // pen lands on (5, 0) as in the first case. In the last case the finger goes from 7 to 1, a
    // change of -6, and 5 - 6 = -1 at angle 0 is the point (0, -1).
    const Case cases[] = {
        // A quarter turn at radius 2 turns the pen a quarter turn at its own radius of 5.
        {"quarter turn from up", {0, 2, 0}, {2, 0, 0}, {5, 0, 0}},
        {"quarter turn elsewhere", {-2, 0, 0}, {0, 2, 0}, {5, 0, 0}},
        {"outward by one", {0, 2, 0}, {0, 3, 0}, {0, 6, 0}},
        // The distance is neither clamped nor wrapped: the pen crosses the centre.
        {"inward past the centre", {0, 7, 0}, {0, 1, 0}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Figure f;
        f.world.Step();
        f.controller->ApplyInputDelta(c.to, c.from);
        ASSERT_EQ(f.controller->lineHistory.points.size(), 2u);
        ExpectNear(f.controller->lineHistory.points[1].inputPosition, c.pen);
        // The follower is expected at the position it works out for the newest point, so one
        // ApplyInputDelta call must update the figure as well as the line.
        ExpectNear(f.follower->transform()->localPosition(),
                   f.follower->GetPosition(f.controller->lineHistory.points[1]));
    }
}

// Whether a move adds a point depends on the distance from the point before the last, not from the
// last one. The last point therefore slides along with the pen until it is far enough from its
// predecessor, which keeps slow drawing from piling up points.
TEST(MandalaController, ShortMovesMoveTheLastPointAndLongerOnesAddOne) {
    Figure f;
    f.world.Step();
    MandalaController& c = *f.controller;
    // Each step moves the pen straight outward by `by`; the pen starts at distance 5.
    struct Step {
        float by;
        std::size_t points;
        float lastDistance, lastLength;
    };
    // The lengths follow from point 1, fixed at distance 5.4 with length 0.4. Moving the last
    // point to 5.3 gives 0.4 + 0.1 = 0.5, since going back inward still counts as positive length,
    // and 5.55 gives 0.4 + 0.15 = 0.55. The last step then adds a point 0.1 further on, 0.55 + 0.1
    // = 0.65.
    const Step steps[] = {
        {0.4f, 2u, 5.4f, 0.4f},     // the touch-down nudge: a second point
        {0.1f, 3u, 5.5f, 0.5f},     // 0.5 from point 0: adds
        {-0.2f, 3u, 5.3f, 0.5f},    // 0.1 from point 1: moves the last point, its length from point 1
        {0.25f, 3u, 5.55f, 0.55f},  // 0.15 from point 1: still moves it
        {0.1f, 4u, 5.65f, 0.65f},   // 0.25 from point 1: adds
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.lastDistance);
        c.ApplyInputDelta({0, 2 + step.by, 0}, {0, 2, 0});
        ASSERT_EQ(c.lineHistory.points.size(), step.points);
        ExpectNear(c.lineHistory.points.back().inputPosition, {0, step.lastDistance, 0});
        EXPECT_NEAR(c.lineHistory.points.back().lineLength, step.lastLength, 1e-5f);
    }
}

TEST(MandalaController, CreateWindowStartsTheVisibleLengthBehindTheTip) {
    struct Case {
        int points;  // 0.25 apart
        int start;
    };
    // Length 30 shows from index 40 (length 10); a line shorter than the visible length from index 0;
    // index 1 is the lowest start searched, so a window never starts at the first point otherwise.
    const Case cases[] = {{121, 40}, {50, 0}, {2, 0}, {82, 1}};
    // The visible length is 20. With 82 points the line is 81 x 0.25 = 20.25 long, so the window
    // should start at length 0.25, which is index 1. With 50 points it is only 12.25 long, and all
    // of it is shown.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        Figure f;
        f.world.Step();
        // The start has already put a point at distance 5 on the line. It has to go, or every
        // index and length in the table would be shifted.
        f.controller->lineHistory.points.clear();
        for (int i = 0; i < c.points; ++i) {
            MandalaInputPoint point;
            f.controller->SetPointFromInputPosition(point, {0.25f * static_cast<float>(i), 3, 0});
            f.controller->lineHistory.AddPoint(point);
        }
        f.controller->UpdateLines();
        EXPECT_EQ(f.controller->windowStart(), c.start);
        EXPECT_EQ(f.controller->windowEnd(), c.points - 1);
        EXPECT_EQ(f.controller->tipParam(), 1.0f);
    }
}

// The circle's circumference, 2 x pi x 6 = 37.7, divided by the segment length 0.2 gives 188.5,
// and 189 points are expected. A segment length of 100 leaves one point, where spreading lengths
// over n - 1 gaps would divide by zero; the NaN check guards against that.
TEST(MandalaController, DisplayGeneratesALineAndDrawsItsStartOnTheLine) {
    struct Case {
        const char* name;
        MandalaController::HistoryGenerator generator;
        float minSegment;
        std::size_t points;
        float low, high;
    };
    // For the circle the start has to keep one visible length of 20 away from both ends of the 80,
    // hence 20 to 60. The wide upper bound of the spiral leaves its limit to the line's own
    // length.
    const Case cases[] = {
        {"circle", MandalaController::HistoryGenerator::Circle, 0.2f, 189u, 20.0f, 60.0f},
        // One point: no division by n - 1; it stands at the start with length 0.
        {"circle of one point", MandalaController::HistoryGenerator::Circle, 100.0f, 1u, 0.0f, 0.0f},
        {"spiral", MandalaController::HistoryGenerator::Spiral, 0.2f, 45u, 0.0f, 1000.0f},
        {"nothing", MandalaController::HistoryGenerator::None, 0.2f, 0u, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Figure f(kFrame);
        f.controller->usage = MandalaController::Usage::Display;
        f.controller->generateHistory = c.generator;
        f.controller->minSegmentLength = c.minSegment;
        f.world.Step();
        const MandalaController& m = *f.controller;
        ASSERT_EQ(m.lineHistory.points.size(), c.points);
        EXPECT_EQ(m.displaySpeed, 0.0f);
        EXPECT_GE(m.displayStartLength, c.low);
        // In the "nothing" case lastPoint() is called on an empty line, so this relies on it
        // returning a point even then.
        EXPECT_LE(m.displayStartLength, std::min(c.high, m.lineHistory.lastPoint().lineLength));
        for (const MandalaInputPoint& point : m.lineHistory.points)
            ASSERT_FALSE(std::isnan(point.lineLength));
        if (c.points == 189u) {
            // Lengths are spread evenly from 0 to 80 over 188 gaps: index 94 is half way, at 40.
            // Index 47 is a quarter of the way, and its position is a quarter turn from the top,
            // so the points go round the circle once while the lengths run to 80.
            EXPECT_FLOAT_EQ(m.lineHistory.points[94].lineLength, 80.0f * 94.0f / 188.0f);
            EXPECT_FLOAT_EQ(m.lineHistory.points.back().lineLength, 80.0f);
            ExpectNear(m.lineHistory.points[47].inputPosition, {-6, 0, 0}, 0.05f);  // turns towards -X
        }
    }
}

// The line is 30 long, so keeping 20 clear at the start and 20 at the end gives bounds in the
// wrong order, 20 below and 30 - 20 = 10 above. The start must still fall between the two, from 10
// to 20, on each of eight fresh figures.
TEST(MandalaController, DisplayStartOfALineShorterThanTwoVisibleLengthsStaysBetweenTheBounds) {
    for (int seed = 0; seed < 8; ++seed) {
        Figure f(kFrame);
        f.controller->usage = MandalaController::Usage::Display;
        for (int i = 0; i <= 30; ++i) {
            MandalaInputPoint point;
            f.controller->SetPointFromInputPosition(point, {static_cast<float>(i), 1, 0});
            f.controller->lineHistory.AddPoint(point);
        }
        f.world.Step();
        EXPECT_GE(f.controller->displayStartLength, 10.0f);
        EXPECT_LE(f.controller->displayStartLength, 20.0f);
    }
}

// The controller picks its line by mandalaName. A saved line with points is shown as it is and the
// generator is not used, although Circle is set; an entry without points falls back to the
// generated circle. Reading the entry again afterwards shows whether the fallback leaked into the
// saved collection.
TEST(MandalaController, DisplayShowsTheSavedLineAndNeverWritesIntoIt) {
    MandalaInputHistory drawn;
    drawn.AddPoint({});
    drawn.AddPoint({.inputPosition = {3, 0, 0}});
    struct Case {
        const char* name;
        MandalaInputHistory saved;
        std::size_t shown;
    };
    // A damaged (empty) entry: the circle goes into the controller's own line, never into the entry.
    const Case cases[] = {{"drawn", drawn, 2u}, {"empty", MandalaInputHistory{}, 189u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Figure f(kFrame);
        // The entry is stored before the first Step, since the controller looks up its line when
        // it starts.
        MandalaController::GetSavedMandalas().Set("L1", c.saved);
        f.controller->usage = MandalaController::Usage::Display;
        f.controller->mandalaName = "L1";
        f.controller->generateHistory = MandalaController::HistoryGenerator::Circle;
        f.world.Step();
        EXPECT_EQ(f.controller->lineHistory.points.size(), c.shown);
        EXPECT_EQ(MandalaController::GetSavedMandalas().GetValue("L1"), c.saved);
    }
}

// Points are 80 / 188 = 0.4255 apart. Length 30 lies at 30 / 0.4255 = 70.5, so the window ends at
// the first index reaching it, 71, with the tip half way from 70. The window starts 20 behind, at
// length 10 or 23.5 gaps, which gives index 23.
TEST(MandalaController, DisplayWindowEndsAtTheStartLengthWithTheTipBetweenPoints) {
    CircleDisplay f;
    MandalaController& c = *f.controller;
    c.displayStartLength = 30.0f;
    c.UpdateLinesAndFollowers();
    EXPECT_EQ(c.windowStart(), 23);
    EXPECT_EQ(c.windowEnd(), 71);
    EXPECT_NEAR(c.tipParam(), 0.5f, 1e-3f);
    EXPECT_EQ(c.tipInputPoint(), c.lineHistory.points[71]);
    EXPECT_EQ(c.behindTipInputPoint(), c.lineHistory.points[70]);
    // The tip blends the follower's two results, not the two input points. The looser tolerance
    // matches the one allowed for tipParam.
    const Vector3 half = (f.follower->GetPosition(c.lineHistory.points[70]) +
                          f.follower->GetPosition(c.lineHistory.points[71])) *
                         0.5f;
    ExpectNear(f.follower->transform()->localPosition(), half, 1e-3f);

    // Past the end: no end point, nothing reaches the start length.
    c.displayStartLength = 81.0f;
    c.UpdateLines();
    EXPECT_EQ(c.windowEnd(), -1);
}

// With no points there is nothing to interpolate between, yet the start length is 5. The update
// must leave the line renderer without positions and the tip at its default value, and must not
// index into the empty line.
TEST(MandalaController, AnEmptyDisplayLineDrawsNothingAndKeepsTheTip) {
    CircleDisplay f(MandalaController::HistoryGenerator::None);
    f.controller->displayStartLength = 5.0f;
    f.controller->UpdateLinesAndFollowers();
    EXPECT_EQ(f.line->positionCount(), 0);
    EXPECT_EQ(f.controller->tipInputPoint(), MandalaInputPoint{});
}

// Each frame adds speed x frame time, 10 / 16 = 0.625, to the start length. From 79 one frame
// gives 79.625, and a second gives 80.25, past the end at 80. Wrap then restarts at 0, while
// NoLoop keeps the 80.25, sets the speed to 0 and completes the figure.
TEST(MandalaController, ReplayLoopModes) {
    using Loop = MandalaController::LoopMode;
    struct Case {
        const char* name;
        Loop mode;
        float start;
        int frames;
        float length, speed;
        bool complete;
    };
    // Ping-pong turns at length 5 here, well before the end of the 80. From 4.5 the first frame
    // would reach 5.125, so it is held at 5 and the speed becomes -10. Eight frames of 0.625 lead
    // back to exactly 0 at frame nine, where the speed turns positive again, and frame ten stands
    // at 0.625.
    const Case cases[] = {
        {"wrap stays on the line", Loop::Wrap, 79.0f, 1, 79.625f, 10.0f, false},
        {"wrap goes back to 0", Loop::Wrap, 79.0f, 2, 0.0f, 10.0f, false},
        {"no loop stops and completes", Loop::NoLoop, 79.0f, 2, 80.25f, 0.0f, true},
        {"ping-pong turns at its end", Loop::PingPong, 4.5f, 1, 5.0f, -10.0f, false},
        {"ping-pong turns at 0", Loop::PingPong, 4.5f, 9, 0.0f, 10.0f, false},
        {"ping-pong back up", Loop::PingPong, 4.5f, 10, 0.625f, 10.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CircleDisplay f;
        f.controller->loopMode = c.mode;
        // Speed and start length are overwritten after the constructor's step, so the start chosen
        // by the controller itself has no influence on the frames counted here.
        f.controller->displaySpeed = 10.0f;
        f.controller->displayStartLength = c.start;
        f.world.Step(c.frames);
        EXPECT_NEAR(f.controller->displayStartLength, c.length, 1e-4f);
        EXPECT_EQ(f.controller->displaySpeed, c.speed);
        EXPECT_EQ(f.controller->isComplete(), c.complete);
        EXPECT_EQ(f.pen->status() == MandalaPen::Status::MandalaComplete, c.complete);
    }
}

// Completion must not freeze the replay for good. After NoLoop has completed the figure by passing
// 80, switching to PingPong with speed -10 still moves it: 3 - 0.625 = 2.375. Nothing clears the
// completed state in between.
TEST(MandalaController, PingPongKeepsRunningAfterACompletion) {
    CircleDisplay f;
    f.controller->loopMode = MandalaController::LoopMode::NoLoop;
    f.controller->displaySpeed = 10.0f;
    f.controller->displayStartLength = 79.9f;
    f.world.Step();
    ASSERT_TRUE(f.controller->isComplete());
    f.controller->loopMode = MandalaController::LoopMode::PingPong;
    f.controller->displaySpeed = -10.0f;
    f.controller->displayStartLength = 3.0f;
    f.world.Step();
    EXPECT_NEAR(f.controller->displayStartLength, 2.375f, 1e-4f);
}

// Facing is decided by the camera's forward direction against the figure's: looking along +Z faces
// it, looking along -Z or exactly sideways does not. The last case separates the two results, as
// FacingCamera is false there but the figure stays visible because hiding was not asked for.
TEST(MandalaController, BackfacingFiguresHideWhenAsked) {
    struct Case {
        Vector3 cameraForward;
        bool hideWhenBackface;
        bool facing, visible;
    };
    const Case cases[] = {
        {{0, 0, 1}, true, true, true},
        {{0, 0, -1}, true, false, false},
        {{1, 0, 0}, true, false, false},  // a dot product of exactly 0 faces away
        {{0, 0, -1}, false, false, true},
    };
    for (const Case& c : cases) {
        Figure f(kFrame);
        auto* service = f.world.Spawn<CameraService>("Camera Service");
        auto* camera = f.world.Spawn<engine::Camera>("Camera");
        camera->orthographic = true;
        camera->transform()->SetRotation(engine::Quaternion::LookRotation(c.cameraForward, Vector3::up));
        // The controller gets the camera through CameraService, so the camera has to be made
        // current before the step that is checked.
        service->SetCurrentCamera(camera);
        f.controller->hideWhenBackface = c.hideWhenBackface;
        f.controller->mandalaParent = f.parent->transform();
        f.world.Step();
        EXPECT_EQ(f.controller->FacingCamera(), c.facing);
        EXPECT_EQ(f.parent->activeSelf(), c.visible);
    }
}

// Activating the parent by hand leaves the controller's own flag at hidden. SetShowMandala(false)
// then finds no change and must not touch the parent, which is how the test tells a skipped call
// from a repeated hide. The step at the end checks that the per-frame update does not hide the
// figure again.
TEST(MandalaController, ShowAndHideTheFigure) {
    Figure f(kFrame);
    f.controller->mandalaParent = f.parent->transform();
    f.world.Step();
    f.controller->HideMandala();
    EXPECT_FALSE(f.parent->activeSelf());
    f.parent->SetActive(true);
    f.controller->SetShowMandala(false);  // unchanged: nothing happens
    EXPECT_TRUE(f.parent->activeSelf());
    f.controller->ShowMandala();
    f.world.Step();
    EXPECT_TRUE(f.parent->activeSelf());
}

// The scale is derived from the farthest point within the last 20 of the line, and an empty line
// gives 1 instead of dividing by nothing. Here the visible part reaches radius 3 and the expected
// scale is 6 / 3.5, about 1.71, where 6 / 3 would give 2: the divisor lies 0.5 above the radius.
TEST(MandalaController, NormalisedDisplayScaleBringsTheVisiblePartToFullRadius) {
    Figure f(kFrame);
    f.world.Step();
    MandalaController& c = *f.controller;
    c.lineHistory.points.clear();
    EXPECT_EQ(c.GetNormalizedDisplayScale(), 1.0f);
    // An early far point outside the visible 20 does not count; the visible part reaches 0.5 (radius 3).
    c.AddPoint({0, 6, 0});
    // The points jump between radius 3 and 1.5 on one ray, adding 1.5 of length each time. Forty
    // of them make the line longer than 40, so the point at radius 6 ends up far behind the
    // visible 20.
    for (int i = 0; i < 40; ++i) {
        MandalaInputPoint point;
        c.SetPointFromInputPosition(point, PolarCoordinates::PolarToPos(i % 2 == 0 ? 3.0f : 1.5f, 0.0f));
        c.lineHistory.AddPoint(point);
    }
    ASSERT_GT(c.lineHistory.lastPoint().lineLength, 40.0f);
    EXPECT_FLOAT_EQ(c.GetNormalizedDisplayScale(), 6.0f / 3.5f);
    c.NormaliseMandalaSizeBasedOnVisiblePoints();
    EXPECT_FLOAT_EQ(c.displayScale, 6.0f / 3.5f);
    c.SetPenScale(0.25f);
    EXPECT_EQ(f.line->widthMultiplier, 0.25f);
}

}  // namespace

namespace {

using inputtest::Pixel;

/// The input scene with a controller at the origin facing its camera, its own touch area a sphere of
/// radius 6, and one point with a follower and a pen.
struct DrawingScene : inputtest::InputScene {
    MandalaController* controller = nullptr;
    MandalaPen* pen = nullptr;

    /// ownRadius: the controller's own touch area; setUp runs on the controller before it starts.
    explicit DrawingScene(float ownRadius = 6.0f, const std::function<void(DrawingScene&)>& setUp = {}) {
        RegisterGameTypes();
        // The sound engine and its call log are shared by the whole process. Resetting here and in
        // the destructor keeps one scene's posts out of the next scene's counts.
        platform::audio::SoundEngine::Reset();
        world.Spawn<SceneAudio>("SceneAudio");
        engine::GameObject* root = world.Create("Mandala");
        root->SetActive(false);
        controller = root->AddComponent<MandalaController>();
        root->AddComponent<engine::SphereCollider>()->radius = ownRadius;
        engine::GameObject* point = world.Create("Point", world.Create("MandalaParent", root));
        point->AddComponent<MandalaFollower>();
        pen = point->AddComponent<MandalaPen>();
        pen->mandalaFollower = point->GetComponent<MandalaFollower>();
        pen->lineRenderer = world.Create("Line", point)->AddComponent<engine::LineRenderer>();
        if (setUp) setUp(*this);
        root->SetActive(true);
        StartInput();
        Hold();
    }
    ~DrawingScene() { platform::audio::SoundEngine::Reset(); }

    // Keeps only the posted events, in call order, leaving out the parameter calls that share the
    // log. Tests can therefore compare the complete sequence of sounds.
    std::vector<std::string> Posts() const {
        std::vector<std::string> out;
        for (const auto& call : platform::audio::SoundEngine::Get().CallLog())
            if (call.kind == platform::audio::CallKind::PostEvent) out.push_back(call.name);
        return out;
    }
    const std::vector<MandalaInputPoint>& points() const { return controller->lineHistory.points; }
};

// Touching down moves the pen outward by 0.4, from 5 to 5.4, before the finger has moved at all,
// so a tap already gives a visible line. The 18 moves of 5 degrees then add up to 90 and leave the
// radius at 5.4. Moving posts no event: one start is the whole sound sequence.
TEST(MandalaDrawing, AFingerDownNudgesThePenAndItsMotionTurnsIt) {
    DrawingScene s;
    s.Touch(engine::TouchPhase::Began, Pixel(0, 2));
    EXPECT_TRUE(s.controller->hasInput);
    EXPECT_EQ(s.pen->status(), MandalaPen::Status::Drawing);
    ASSERT_EQ(s.points().size(), 2u);
    ExpectNear(s.points()[1].inputPosition, {0, 5.4f, 0});
    EXPECT_NEAR(s.points()[1].lineLength, 0.4f, 1e-4f);
    // A quarter turn at radius 2, in small steps, turns the pen a quarter turn at radius 5.4.
    for (int i = 1; i <= 18; ++i) {
        const float angle = static_cast<float>(i) * 5.0f * std::numbers::pi_v<float> / 180.0f;
        s.Touch(engine::TouchPhase::Moved, Pixel(2 * std::sin(angle), 2 * std::cos(angle)));
    }
    ExpectNear(s.points().back().inputPosition, {5.4f, 0, 0}, 2e-3f);
    EXPECT_EQ(s.Posts(), std::vector<std::string>{MandalaController::AUDIO_EVENT_DRAWSTART});
}

// The line gets about 5.4 long, far from the completion length of 80, so the lift starts a rewind.
// The loop is capped at 200 frames, which turns a rewind that never ends into a failed assertion
// instead of a hang. Afterwards the pen is back at exactly 5, ready for the next touch.
TEST(MandalaDrawing, LiftingEarlyRewindsTheLineToOnePoint) {
    DrawingScene s;
    s.Touch(engine::TouchPhase::Began, Pixel(0, 2));
    for (int i = 1; i <= 20; ++i)
        s.Touch(engine::TouchPhase::Moved, Pixel(0, 2 + 0.25f * static_cast<float>(i)));
    ASSERT_GT(s.points().size(), 10u);
    s.Touch(engine::TouchPhase::Ended, Pixel(0, 7));
    EXPECT_FALSE(s.controller->hasInput);
    EXPECT_EQ(s.pen->status(), MandalaPen::Status::Waiting);
    for (int frame = 0; frame < 200 && s.points().size() > 1; ++frame) s.Hold();
    ASSERT_EQ(s.points().size(), 1u);
    EXPECT_EQ(s.controller->inputPolar().distance, 5.0f);
    const std::vector<std::string> expected{
        MandalaController::AUDIO_EVENT_DRAWSTART, MandalaController::AUDIO_EVENT_DRAWSTOP,
        MandalaController::AUDIO_EVENT_REVERSESTART, MandalaController::AUDIO_EVENT_REVERSESTOP};
    EXPECT_EQ(s.Posts(), expected);
}

// Returns the value set last under the name, or -1 when it was never set. The parameters checked
// here are not negative, so -1 can stand for "never posted".
float LastParameter(const char* name) {
    float value = -1.0f;
    for (const auto& call : platform::audio::SoundEngine::Get().CallLog())
        if (call.kind == platform::audio::CallKind::SetRTPCValue && call.name == name) value = call.value;
    return value;
}

// At 60 fps the speed is 0.1 x 60 / 60 x 3 = 0.3, and with frames of 1/16 s it is 0.1 x 16 / 60 x
// 3 = 0.08. The other two values come from the path: 0.4 for the nudge plus two moves of 0.1 make
// 0.6 of the 80, and a pen distance of 5.6 out of 6.
TEST(MandalaDrawing, TheAudioParametersFollowTheTipAndHaveNoSpeedWithoutTimeOrATargetRate) {
    struct Case {
        const char* name;
        int targetRate;
        float frameTime;
        float timeScale;
        float speed;
    };
    // The tip moves 0.1 a frame: 0.1 / frame time / target rate x 3. A frame of no time (time scale 0)
    // and the rate before the boot sets one (-1) have no speed: 0, never NaN or below 0.
    const Case cases[] = {{"60 fps", 60, 1.0f / 60.0f, 1.0f, 0.3f},
                          {"1/16-s frames", 60, kFrame, 1.0f, 0.08f},
                          {"no target rate", -1, kFrame, 1.0f, 0.0f},
                          {"time scale 0", 60, kFrame, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawingScene s;
        engine::Application::SetTargetFrameRate(c.targetRate);
        engine::Time::SetFrameTime(c.frameTime);
        engine::Time::SetTimeScale(c.timeScale);
        s.Touch(engine::TouchPhase::Began, Pixel(0, 2));
        // Two equal moves follow the touch-down, so the last speed posted belongs to a step of 0.1
        // and not to the nudge of 0.4.
        s.Touch(engine::TouchPhase::Moved, Pixel(0, 2.1f));
        s.Touch(engine::TouchPhase::Moved, Pixel(0, 2.2f));
        const float speed = LastParameter(MandalaController::AUDIO_PARAM_DRAWSPEED);
        EXPECT_FALSE(std::isnan(speed));
        EXPECT_NEAR(speed, c.speed, 1e-3f);
        s.Hold();  // the frame step may run before the frame's touch: one more frame sees the last move
        EXPECT_NEAR(LastParameter(MandalaController::AUDIO_PARAM_COMPLETIONAMOUNT), 0.6f / 80.0f, 1e-4f);
        EXPECT_NEAR(LastParameter(MandalaController::AUDIO_PARAM_DISTANCEFROMCENTRE), 5.6f / 6.0f, 1e-4f);
        // Time scale and target rate are global, so they are put back here; otherwise the next
        // case or test would start with them.
        engine::Time::SetTimeScale(1.0f);
        engine::Application::SetTargetFrameRate(engine::Application::kDefaultTargetFrameRate);
    }
}

// The finger is held while the line is replaced by 81 evenly spaced points, so no rewind can start
// in between. Even spacing makes each frame's result predictable, because what remains is always a
// multiple of 0.25.
TEST(MandalaDrawing, TheRewindSpeedsUpWithTheTimeSinceTheLift) {
    DrawingScene s;
    s.Touch(engine::TouchPhase::Began, Pixel(0, 2));
    s.Hold();
    // A line 20 long with its points 0.25 apart, straight up from the pen's start.
    MandalaInputHistory& line = s.controller->lineHistory;
    line.points.clear();
    for (int i = 0; i <= 80; ++i) s.controller->AddPoint(Vector3(0, 5 + 0.25f * static_cast<float>(i), 0));
    ASSERT_FLOAT_EQ(line.lastPoint().lineLength, 20.0f);
    s.Touch(engine::TouchPhase::Ended, Pixel(0, 2));
    const float lift = engine::Time::time();
    std::vector<float> lengths{line.lastPoint().lineLength};
    while (line.points.size() > 1 && lengths.size() < 100) {
        s.Hold();
        lengths.push_back(line.lastPoint().lineLength);
        // Each frame removes the whole points above the last length less 1/16 x 8 x e^(2 x seconds
        // since the lift).
        const float seconds = engine::Time::time() - lift;
        // For the second rewind frame, 0.125 s after the lift, this gives 0.5 x e^0.25 = 0.642.
        // From 19.25 that leaves 18.61, and the last whole point below it is at 18.5.
        const float length = kFrame * 8.0f * std::exp(2.0f * seconds);
        // The lower bound of 0 matters in the last frame, where the removal is larger than what is
        // left of the line: 1.25 less 2.88.
        const float expected =
            std::max(0.0f, std::floor((lengths[lengths.size() - 2] - length) / 0.25f) * 0.25f);
        ASSERT_NEAR(lengths.back(), expected, 1e-3f) << "frame " << lengths.size() - 1;
    }
    ASSERT_EQ(line.points.size(), 1u);
    // The first rewind is the frame after the lift's, 1/16 s on: 0.57 takes the three points above
    // 19.25; fourteen frames take the whole line, the last ones many points at once.
    EXPECT_FLOAT_EQ(lengths[1], 19.25f);
    EXPECT_EQ(lengths.size(), 15u);
}

// The nudge gives 0.4 and each move 0.25, so the length passes 2 at the seventh move: 0.4 + 1.75 =
// 2.15. The remaining moves, the lift and the second touch must neither complete the drawing again
// nor start a rewind. Storing needs both a name and the save flag, but completion itself needs
// neither.
TEST(MandalaDrawing, ReachingTheCompletionLengthSavesTheLineOnce) {
    struct Case {
        const char* name;
        std::string mandalaName;
        bool save;
        bool stored;
    };
    const Case cases[] = {
        {"saved", "L1", true, true}, {"no name", "", true, false}, {"not saving", "L1", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawingScene s;
        // The clock is fixed at 1000 seconds after the Unix epoch, so the timestamp written at
        // completion must be exactly 1000, in seconds and not in ticks.
        engine::Clock::SetFixedUtcTicks(engine::Clock::kUnixEpochTicks +
                                        1000 * engine::Clock::kTicksPerSecond);
        s.controller->completionLength = 2.0f;
        s.controller->mandalaName = c.mandalaName;
        s.controller->saveMandalaHistory = c.save;
        s.Touch(engine::TouchPhase::Began, Pixel(0, 2));
        for (int i = 1; i <= 10; ++i)
            s.Touch(engine::TouchPhase::Moved, Pixel(0, 2 + 0.25f * static_cast<float>(i)));
        EXPECT_TRUE(s.controller->isComplete());
        EXPECT_FALSE(s.controller->hasInput);
        EXPECT_EQ(s.pen->status(), MandalaPen::Status::MandalaComplete);
        EXPECT_DOUBLE_EQ(s.controller->lineHistory.creationTimestamp, 1000.0);
        // The last two cases expect no "L1" although the first case stored one, so they rely on
        // every scene beginning with an empty saved collection.
        EXPECT_EQ(MandalaController::GetSavedMandalas().ContainsKey("L1"), c.stored);
        if (c.stored) {
            const MandalaInputHistory saved = MandalaController::GetSavedMandalas().GetValue("L1");
            EXPECT_GE(saved.lastPoint().lineLength, 2.0f);
            EXPECT_EQ(saved.creationTimestamp, 1000.0);
        }
        s.Touch(engine::TouchPhase::Ended, Pixel(0, 5));
        s.Touch(engine::TouchPhase::Began, Pixel(0, 2));  // refused once complete
        EXPECT_FALSE(s.controller->hasInput);
        const std::vector<std::string> posts = s.Posts();
        EXPECT_EQ(std::count(posts.begin(), posts.end(), MandalaController::AUDIO_EVENT_COMPLETE), 1);
        EXPECT_EQ(std::count(posts.begin(), posts.end(), MandalaController::AUDIO_EVENT_REVERSESTART), 0);
        engine::Clock::Reset();
    }
}

// The pen stands at (0, 5) and the touch lands at (2, 4.5), about 2.06 away: inside the proxy's
// radius of 3, but 4.9 from the controller's centre, whose own area reaches only 1. The touch can
// therefore get through only where the pulse gave the pen a proxy area. It then draws like a
// direct touch, with the nudge adding the second point.
TEST(MandalaDrawing, ATouchNearAPulsingPenDrivesTheController) {
    for (const bool pulse : {true, false}) {
        SCOPED_TRACE(pulse);
        // The controller's own area is small: only the pen's proxy can take a touch 2 units from it.
        DrawingScene s(1.0f, [pulse](DrawingScene& d) { d.pen->layout.showTouchAttractPulse = pulse; });
        auto* proxyArea = s.pen->gameObject()->GetComponent<engine::SphereCollider>();
        ASSERT_EQ(proxyArea != nullptr, pulse);
        if (pulse) {
            EXPECT_EQ(proxyArea->radius, 3.0f);
        }
        s.Touch(engine::TouchPhase::Began, Pixel(2, 4.5f));
        EXPECT_EQ(s.controller->hasInput, pulse);
        EXPECT_EQ(s.points().size(), pulse ? 2u : 1u);
    }
}

// Registration has to happen on each enable and still leave one entry. The list is held by
// reference, so erasing the controller here changes the service's own list. Enabling twice
// afterwards must put it back once, and the final touch shows that the restored entry really
// receives input.
TEST(MandalaDrawing, TheControllerRegistersAsATouchDriverEachTimeItIsEnabled) {
    DrawingScene s;
    InterfaceCollectorService::BehaviourList& drivers =
        s.collector->GetListOfBehavioursForInterface<ITouchDriver>();
    const auto listed = [&] {
        return std::count_if(
            drivers.begin(), drivers.end(),
            [&](const engine::Ref<engine::Behaviour>& entry) { return entry.Get() == s.controller; });
    };
    ASSERT_EQ(listed(), 1);
    // The lists rebuilt from the scene's set-up, which never saw the controller: enabling it again puts
    // it back, once.
    std::erase_if(drivers,
                  [&](const engine::Ref<engine::Behaviour>& entry) { return entry.Get() == s.controller; });
    s.controller->SetEnabled(false);
    s.controller->SetEnabled(true);
    s.controller->SetEnabled(false);
    s.controller->SetEnabled(true);
    EXPECT_EQ(listed(), 1);
    s.Touch(engine::TouchPhase::Began, Pixel(0, 2));
    EXPECT_TRUE(s.controller->hasInput);
}

// A touch in the middle of a rewind must stop it and keep what is left of the line. The resumed
// stroke posts a second draw start, while the interrupted rewind posts no stop event, since that
// one belongs to a rewind that ran to its end.
TEST(MandalaDrawing, ANewTouchDuringTheRewindDrawsOnFromTheShortenedLine) {
    DrawingScene s;
    s.Touch(engine::TouchPhase::Began, Pixel(0, 2));
    for (int i = 1; i <= 20; ++i)
        s.Touch(engine::TouchPhase::Moved, Pixel(0, 2 + 0.25f * static_cast<float>(i)));
    s.Touch(engine::TouchPhase::Ended, Pixel(0, 7));
    s.Hold();
    // The touch's frame may rewind once more before the touch lands: the nudge starts from whatever
    // the line's end is then.
    s.Touch(engine::TouchPhase::Began, Pixel(0, 2));
    EXPECT_TRUE(s.controller->hasInput);
    const std::size_t resumed = s.points().size();
    // The lower bound also protects the index below: resumed is unsigned, so with fewer than two
    // points resumed - 2 would wrap round to a huge value.
    ASSERT_GT(resumed, 2u);
    ASSERT_LT(resumed, 20u);
    // The last point is the new nudge, so the point before it is where the rewind had left the
    // line.
    const MandalaInputPoint& before = s.points()[resumed - 2];
    ExpectNear(s.points().back().inputPosition, before.inputPosition + Vector3(0, 0.4f, 0));
    EXPECT_NEAR(s.points().back().lineLength, before.lineLength + 0.4f, 1e-4f);
    s.Hold(4);
    EXPECT_EQ(s.points().size(), resumed) << "no rewind while the finger is down";
    const std::vector<std::string> posts = s.Posts();
    EXPECT_EQ(std::count(posts.begin(), posts.end(), MandalaController::AUDIO_EVENT_DRAWSTART), 2);
    EXPECT_EQ(std::count(posts.begin(), posts.end(), MandalaController::AUDIO_EVENT_REVERSESTOP), 0);
}

// Eight moves of 0.2 and the nudge of 0.4 give a length of 2, which is 2 / 80 = 0.025 of the way
// to completion. The clip is sampled at that fraction, and the tint has moved by the same fraction
// from red to blue: red 0.975, blue 0.025.
TEST(MandalaDrawing, TheProgressClipAndTheLineTintFollowTheLength) {
    DrawingScene s(6.0f, [](DrawingScene& d) {
        d.controller->initialLineColor = engine::Color(1, 0, 0, 1);
        d.controller->starDoneLineColor = engine::Color(0, 0, 1, 1);
        d.controller->progressAnimation = d.world.Spawn<engine::Animation>("Progress");
        d.controller->progressAnimationClip = engine::Object::Create<engine::AnimationClip>();
        d.pen->lineRenderer->SetSharedMaterial(engine::Material::Create(nullptr));
    });
    engine::AnimationClip::SetSampleLogEnabled(true);
    s.Touch(engine::TouchPhase::Began, Pixel(0, 2));
    for (int i = 1; i <= 8; ++i)
        s.Touch(engine::TouchPhase::Moved, Pixel(0, 2 + 0.2f * static_cast<float>(i)));
    s.Hold();
    const float fraction = s.points().back().lineLength / 80.0f;
    ASSERT_NEAR(fraction, 2.0f / 80.0f, 1e-4f);
    ASSERT_FALSE(engine::AnimationClip::SampleLog().empty());
    EXPECT_FLOAT_EQ(engine::AnimationClip::SampleLog().back().time, fraction);
    const engine::Color tint = s.pen->lineRenderer->sharedMaterial()->GetColor("_TintColor");
    EXPECT_NEAR(tint.r, 1.0f - fraction, 1e-5f);
    EXPECT_NEAR(tint.b, fraction, 1e-5f);
    // The clip was created by hand and the sample log is global, so both are cleared up here. A
    // log left switched on would carry samples into later tests.
    engine::Object::DestroyImmediate(s.controller->progressAnimationClip.Get());
    engine::AnimationClip::SetSampleLogEnabled(false);
    engine::AnimationClip::ClearSampleLog();
}

// A completion length of 0 means no limit, not a drawing that is complete at once. As there is
// then nothing to take a fraction of, the completion parameter must never be posted, which shows
// as the -1 from LastParameter.
TEST(MandalaDrawing, WithoutACompletionLengthTheDrawingNeverCompletes) {
    DrawingScene s(6.0f, [](DrawingScene& d) { d.controller->completionLength = 0.0f; });
    s.Touch(engine::TouchPhase::Began, Pixel(0, 2));
    for (int i = 1; i <= 8; ++i)
        s.Touch(engine::TouchPhase::Moved, Pixel(0, 2 + 0.25f * static_cast<float>(i)));
    EXPECT_FALSE(s.controller->isComplete());
    EXPECT_TRUE(s.controller->hasInput);
    EXPECT_EQ(LastParameter(MandalaController::AUDIO_PARAM_COMPLETIONAMOUNT), -1.0f) << "never posted";
}

/// The drawing scene with photo mode, the completion bookmark, completion at length 2 and the name L1.
struct CompletingScene : DrawingScene {
    logictest::PlayLog log;
    CameraMenuController* photo = nullptr;

    // The lambda runs inside the base constructor, when log and photo do not exist yet, so it may
    // touch only the base scene's members. The bookmark that records into log is therefore
    // attached in the body, after the controller has started but before anything is drawn.
    explicit CompletingScene(bool continueAfterCompletion)
        : DrawingScene(6.0f, [continueAfterCompletion](DrawingScene& d) {
              d.controller->completionLength = 2.0f;
              d.controller->mandalaName = "L1";
              d.controller->continueDrawingAfterCompletion = continueAfterCompletion;
          }) {
        controller->onCompletedBookmark = mandala_test::RecordedBookmark(world, log, "Completed");
        camera->gameObject()->tag = "MainCamera";
        photo = world.Spawn<CameraMenuController>("Photo Mode");
        Hold();
    }

    int Completions() { return static_cast<int>(log.Plays().size()); }
    bool Captured() const { return photo->captureScreenshot.mandalaScreenshot.Get() != nullptr; }
    // Moves the finger up in steps of 0.25 from the given height. A further call has to pass the
    // height where the last one ended, or the jump itself counts as motion: ten moves from 2 end
    // at 4.5, where the next call begins.
    void DrawUp(int moves, float from) {
        for (int i = 1; i <= moves; ++i)
            Touch(engine::TouchPhase::Moved, Pixel(0, from + 0.25f * static_cast<float>(i)));
    }
};

// Here the drawing stops at completion, so the bookmark plays at that moment and the later lift
// adds neither a second play nor a release sound. Under the replay flag the bookmark still plays
// and only the capture is left out. The flag is static, so it is set back to false at the end of
// each round.
TEST(MandalaDrawing, CompletionPlaysTheBookmarkAndAsksForTheCaptureOnceExceptUnderTheReplayFlag) {
    for (const bool replay : {false, true}) {
        SCOPED_TRACE(replay);
        CompletingScene s(false);
        GameStart::FASTFORWARD = replay;
        s.Touch(engine::TouchPhase::Began, Pixel(0, 2));
        s.DrawUp(10, 2);
        ASSERT_TRUE(s.controller->isComplete());
        EXPECT_EQ(s.Completions(), 1);
        EXPECT_EQ(s.Captured(), !replay);
        s.Touch(engine::TouchPhase::Ended, Pixel(0, 4.5f));
        s.Hold(2);
        EXPECT_EQ(s.Completions(), 1);
        const std::vector<std::string> posts = s.Posts();
        EXPECT_EQ(std::count(posts.begin(), posts.end(), MandalaController::AUDIO_EVENT_COMPLETE_RELEASE), 0);
        GameStart::FASTFORWARD = false;
    }
}

// With drawing on allowed, completion is split in two. Reaching length 2 posts the completion
// sound and changes the pen's status, but keeps the input; the bookmark, the capture and the
// release sound wait for the lift.
TEST(MandalaDrawing, DrawingOnAfterCompletionEndsAndIsSavedOnTheLift) {
    CompletingScene s(true);
    s.Touch(engine::TouchPhase::Began, Pixel(0, 2));
    s.DrawUp(10, 2);
    ASSERT_TRUE(s.controller->isComplete());
    EXPECT_EQ(s.pen->status(), MandalaPen::Status::CompleteDrawing);
    EXPECT_TRUE(s.controller->hasInput);
    EXPECT_EQ(s.Completions(), 0);
    EXPECT_FALSE(s.Captured());
    const float atCompletion = s.points().back().lineLength;
    s.DrawUp(6, 4.5f);
    // The line is 0.4 + 2.5 = 2.9 long before the extra six moves, which add 1.5, so the margin of
    // 1 cannot be met by the nudge or by rounding.
    EXPECT_GT(s.points().back().lineLength, atCompletion + 1.0f) << "the line goes on growing";

    s.Touch(engine::TouchPhase::Ended, Pixel(0, 6));
    EXPECT_FALSE(s.controller->hasInput);
    EXPECT_EQ(s.pen->status(), MandalaPen::Status::MandalaComplete);
    EXPECT_EQ(s.Completions(), 1);
    // The capture is checked one frame after the lift, while the bookmark has to have played by
    // the time the lift is handled.
    s.Hold();
    EXPECT_TRUE(s.Captured());
    // What was drawn after completion belongs to the saved line.
    EXPECT_EQ(MandalaController::GetSavedMandalas().GetValue("L1"), s.controller->lineHistory);
    const std::vector<std::string> posts = s.Posts();
    EXPECT_EQ(std::count(posts.begin(), posts.end(), MandalaController::AUDIO_EVENT_COMPLETE), 1);
    EXPECT_EQ(std::count(posts.begin(), posts.end(), MandalaController::AUDIO_EVENT_COMPLETE_RELEASE), 1);
    s.Touch(engine::TouchPhase::Began, Pixel(0, 2));
    EXPECT_FALSE(s.controller->hasInput) << "refused once complete";
}

// No lift takes place here, so destroying the object has to store the line. Sixteen moves bring it
// to 0.4 + 4 = 4.4, well past the 2.15 at which it completed, so a copy stored at completion alone
// would not be equal.
TEST(MandalaDrawing, ASceneEndingWhileDrawingOnAfterCompletionKeepsWhatWasDrawn) {
    CompletingScene s(true);
    s.Touch(engine::TouchPhase::Began, Pixel(0, 2));
    s.DrawUp(16, 2);
    ASSERT_TRUE(s.controller->isComplete());
    ASSERT_TRUE(s.controller->hasInput);
    // The line is copied first because the controller that owns it no longer exists after
    // DestroyImmediate.
    const MandalaInputHistory drawn = s.controller->lineHistory;
    engine::Object::DestroyImmediate(s.controller->gameObject());
    EXPECT_EQ(MandalaController::GetSavedMandalas().GetValue("L1"), drawn);
}

}  // namespace
