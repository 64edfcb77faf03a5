/*
 * Tests how a level line draws up to its progress, hides when it faces away, and animates itself
 * and the lines chained after it. Each test builds a LineScene, adds lines to it and steps the
 * world, then reads the renderer's positions or the progress. The replay flag is a global shared
 * by all scenes, so the scene's destructor clears it.
 */
#include "game/front-end/level-select/level_select_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "game/flow/boot/game_start.h"
#include "game/front-end/level-select/register_level_select_types.h"
#include "game/world/camera/camera_service.h"
#include "game/world/camera/register_camera_types.h"
#include "testkit/test_world.h"

namespace {

using engine::Vector3;

// A world with a main camera and a camera service that points to it. The frame time is a parameter
// because the animation tests count frames.
struct LineScene {
    testkit::TestWorld world;
    engine::Camera* camera = nullptr;

    explicit LineScene(float frameTime = 1.0f / 60.0f) : world(frameTime) {
        RegisterCameraTypes();
        RegisterLevelSelectTypes();
        camera = world.Spawn<engine::Camera>("Main Camera");
        engine::GameObject* serviceObject = world.Create("Camera Service");
        // The service stays inactive while its fields are filled in, so it first becomes active
        // with the camera already set.
        serviceObject->SetActive(false);
        auto* service = serviceObject->AddComponent<CameraService>();
        service->usingCustomCameraSize = true;
        service->SetCurrentCamera(camera);
        serviceObject->SetActive(true);
    }
    // Some tests set the flag and leave it set; without this it would carry over into the next
    // one.
    ~LineScene() { GameStart::FASTFORWARD = false; }

    /// A line at `at` through world points, its renderer and tip effect on children of it.
    LevelSelectLine* Line(const std::vector<Vector3>& corners, float progress, Vector3 at = {}) {
        // The points are separate objects in world space, not children of the line, so moving the
        // line does not move them. The line is activated last, with its points, renderer and tip
        // in place.
        engine::GameObject* object = world.Create("Line");
        object->SetActive(false);
        object->transform()->SetPosition(at);
        auto* line = object->AddComponent<LevelSelectLine>();
        line->progress = progress;
        line->lineRenderer = world.Spawn<engine::LineRenderer>("Renderer", object);
        line->tipSystem = world.Spawn<engine::ParticleSystem>("Tip", object);
        for (const Vector3& corner : corners) {
            engine::GameObject* point = world.Create("Point");
            point->transform()->SetPosition(corner);
            line->points.emplace_back(point->transform());
        }
        object->SetActive(true);
        return line;
    }
};

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Two legs of 3 and 4 units, 7 in total. Half of that is 3.5: the whole first leg and 0.5 up the
// second.
const std::vector<Vector3> kCorner = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}};

}  // namespace

// The renderer keeps one position per point whatever the progress: points beyond it collapse onto
// the tip, as the case with nothing drawn shows. The moved line stands at x 10, so the world
// corner at x 3 is drawn at local x -7.
TEST(LevelSelectLine, DrawsUpToItsProgressInItsLocalSpace) {
    const struct {
        const char* name;
        std::vector<Vector3> points;
        float progress;
        Vector3 at;
        std::vector<Vector3> drawn;  // local
        Vector3 tip;                 // local
    } cases[] = {
        {"half", kCorner, 0.5f, {}, {{0, 0, 0}, {3, 0, 0}, {3, 0.5f, 0}}, {3, 0.5f, 0}},
        {"none drawn", kCorner, 0.0f, {}, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {0, 0, 0}},
        {"whole", kCorner, 1.0f, {}, {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, {3, 4, 0}},
        {"one point", {{2, 1, 0}}, 0.5f, {}, {{2, 1, 0}}, {2, 1, 0}},
        {"no points", {}, 0.5f, {}, {}, {0, 0, 0}},
        {"moved line", kCorner, 0.5f, {10, 0, 0}, {{-10, 0, 0}, {-7, 0, 0}, {-7, 0.5f, 0}}, {-7, 0.5f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LineScene s;
        LevelSelectLine* line = s.Line(c.points, c.progress, c.at);
        s.world.Step();
        // Only the three-point cases have a length; a single point or none gives 0, and the line
        // must still draw without dividing by it.
        EXPECT_FLOAT_EQ(line->GetTotalLength(), c.points.size() == 3 ? 7.0f : 0.0f);
        const std::vector<Vector3>& drawn = line->lineRenderer->GetPositions();
        ASSERT_EQ(drawn.size(), c.drawn.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) ExpectNear(drawn[i], c.drawn[i]);
        ExpectNear(line->tipSystem->transform()->localPosition(), c.tip);
        // The returned position is converted to local space before the comparison, so it is
        // expected in world space despite the LS in its name.
        ExpectNear(line->transform()->InverseTransformPoint(line->GetPositionForProgressLS()), c.tip);
    }
}

// Half a turn about up shows the line's back to the camera. The visibility is read from the
// renderer's own object, and a step follows each turn because the line updates it per frame.
TEST(LevelSelectLine, HidesWhileFacingAwayFromTheCamera) {
    LineScene s;
    LevelSelectLine* line = s.Line(kCorner, 1.0f);
    s.world.Step();
    engine::GameObject* drawn = line->lineRenderer->gameObject();
    EXPECT_TRUE(drawn->activeSelf());
    line->transform()->SetRotation(engine::Quaternion::AngleAxis(180.0f, Vector3::up));
    s.world.Step();
    EXPECT_FALSE(drawn->activeSelf());
    line->transform()->SetRotation(engine::Quaternion::identity);
    s.world.Step();
    EXPECT_TRUE(drawn->activeSelf());

    line->hideWhenBackface = false;
    line->transform()->SetRotation(engine::Quaternion::AngleAxis(180.0f, Vector3::up));
    s.world.Step();
    EXPECT_TRUE(drawn->activeSelf());
}

// A frame of 1/16 s is exact in binary, so sixteen of them add up to exactly 1 s and the progress
// can be compared for equality. Starting the coroutine already runs the first frame: 14 steps make
// 15 frames, and one more ends the line.
TEST(LevelSelectLine, AnimationFillsTheLineThenTheNext) {
    LineScene s(1.0f / 16.0f);
    LevelSelectLine* first = s.Line(kCorner, 0.0f);
    LevelSelectLine* second = s.Line({{0, 0, 0}, {0, 4, 0}}, 0.0f);
    first->nextLine = second;
    s.world.Step();
    auto handle = first->StartCoroutine(first->AnimateToProgress(0.5f, 1.0f));  // frame 1 of 16
    s.world.Step(14);
    EXPECT_LT(first->progress, 0.5f);
    EXPECT_EQ(second->progress, 0.0f);
    s.world.Step();
    EXPECT_EQ(first->progress, 0.5f);
    ExpectNear(first->lineRenderer->GetPositions()[2], {3, 0.5f, 0});
    // The next line takes the same target and the same duration, hence sixteen more frames; half
    // of its 4 units is y 2.
    s.world.Step(16);
    EXPECT_EQ(second->progress, 0.5f);
    EXPECT_FALSE(handle->IsRunning());
    ExpectNear(second->lineRenderer->GetPositions()[1], {0, 2, 0});
}

// Twenty steps are more than the sixteen frames of the animation, so a routine still waiting for
// 1.5 or -0.5 would show up as running.
TEST(LevelSelectLine, TargetsOutsideTheRangeEndAtTheNearerBound) {
    const struct { float from, target, end; } cases[] = {{0.0f, 1.5f, 1.0f}, {1.0f, -0.5f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        LineScene s(1.0f / 16.0f);
        LevelSelectLine* line = s.Line(kCorner, c.from);
        s.world.Step();
        auto handle = line->StartCoroutine(line->AnimateToProgress(c.target, 1.0f));
        s.world.Step(20);
        EXPECT_FALSE(handle->IsRunning());
        EXPECT_EQ(line->progress, c.end);
    }
}

// No step follows the start: the whole chain has to be filled before StartCoroutine() returns. The
// replay case passes 2 s to show that the flag overrides a real duration.
TEST(LevelSelectLine, AChainFillsAtOnceUnderTheReplayFlagOrWithoutADuration) {
    for (const bool replay : {true, false}) {
        SCOPED_TRACE(replay ? "replay" : "no duration");
        LineScene s;
        LevelSelectLine* a = s.Line(kCorner, 0.0f);
        LevelSelectLine* b = s.Line(kCorner, 0.0f);
        LevelSelectLine* c = s.Line(kCorner, 0.0f);
        a->nextLine = b;
        b->nextLine = c;
        s.world.Step();
        GameStart::FASTFORWARD = replay;
        auto handle = a->StartCoroutine(a->AnimateToProgress(0.75f, replay ? 2.0f : 0.0f));
        EXPECT_FALSE(handle->IsRunning());
        for (const LevelSelectLine* line : {a, b, c}) EXPECT_EQ(line->progress, 0.75f);
    }
}

// Lines a and b point at each other. The call has to end instead of circling: a is filled, the
// error is logged, and b keeps its 0.
TEST(LevelSelectLine, AChainThatLoopsIsFilledOnceWithAnError) {
    LineScene s;
    LevelSelectLine* a = s.Line(kCorner, 0.0f);
    LevelSelectLine* b = s.Line(kCorner, 0.0f);
    a->nextLine = b;
    b->nextLine = a;
    s.world.Step();
    GameStart::FASTFORWARD = true;
    s.world.log().ExpectError("comes back on itself");
    auto handle = a->StartCoroutine(a->AnimateToProgress(1.0f, 1.0f));
    EXPECT_FALSE(handle->IsRunning());
    EXPECT_EQ(a->progress, 1.0f);
    EXPECT_EQ(b->progress, 0.0f);
}
