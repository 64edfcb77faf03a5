// The tween nodes that move, turn, scale and resize a target, the routine wrapper they wait through,
// and the camera projection blend: each kind's routine and its arguments, failures, zero durations,
// the replay form, and advancing once per frame beside nodes that finish in the same frame.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/routine.h"
#include "engine/math/animation_curve.h"
#include "engine/math/matrix4x4.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/boot/game_start.h"
#include "game/logic/nodes/camera_tween.h"
#include "game/logic/nodes/move_tween.h"
#include "game/logic/nodes/rect_transform_tween.h"
#include "game/logic/nodes/rotate_tween.h"
#include "game/logic/nodes/scale_tween.h"
#include "game/logic/nodes/tween_routine_runner.h"
#include "testkit/game/tween_node_scene.h"

namespace {

using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using GameLogic::MoveTween;
using GameLogic::RectTransformTween;
using GameLogic::RotateTween;
using GameLogic::ScaleTween;
using GameLogic::TaskNode;
using logictest::TweenNodeScene;
using Status = TaskNode::Status;

// Compares each component by itself and puts the text into the message, so a failure inside a loop
// names its case and moment. The tolerance leaves room for rounding in angles read back from a
// rotation.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

struct MoverCase {
    const char* name;
    /// Makes the node over one second, with the target standing at the origin, unturned, at scale 1.
    std::function<TaskNode*(TweenNodeScene&, Transform*)> make;
    // Picks the property the case is about, so that one loop can check positions, angles and
    // scales alike.
    std::function<Vector3(const Transform*)> read;
    // The value at half the duration. It is the plain mean of start and end, as from 10 to 50
    // degrees giving 30, so it holds only while the nodes keep a linear curve.
    Vector3 halfway;
    Vector3 end;
};

Vector3 Position(const Transform* t) {
    return t->position();
}
// The expected turns are about a single axis and between 0 and 90 degrees, which keeps the angles
// clear of wrapping and of a second set of values for the same rotation.
Vector3 Euler(const Transform* t) {
    return t->localEulerAngles();
}
Vector3 Scale(const Transform* t) {
    return t->localScale();
}

// The type field has a different name in each node class, so the branch is chosen at compile time,
// and an enumerator of the wrong class does not compile. For a class other than these three no
// branch applies and the type would be dropped silently.
template <class T, class Type>
T* Mover(TweenNodeScene& s, Transform* target, Type type) {
    T* node = s.Tween<T>("Tween", target);
    if constexpr (std::is_same_v<T, MoveTween>) node->moveType = type;
    if constexpr (std::is_same_v<T, RotateTween>) node->rotateType = type;
    if constexpr (std::is_same_v<T, ScaleTween>) node->scaleType = type;
    return node;
}

}  // namespace

TEST(MoverTweens, EachTypeRunsItsOwnTweenWithTheNodesArguments) {
    const MoverCase cases[] = {
        {"MoveToPosition",
         [](TweenNodeScene& s, Transform* t) {
             auto* n = Mover<MoveTween>(s, t, MoveTween::MoveType::MoveToPosition);
             n->toPosition = {2, 0, 0};
             return n;
         },
         Position,
         {1, 0, 0},
         {2, 0, 0}},
        {"MoveFromToPosition",
         [](TweenNodeScene& s, Transform* t) {
             auto* n = Mover<MoveTween>(s, t, MoveTween::MoveType::MoveFromToPosition);
             // Away from the origin on purpose: a tween that ignored this start and set out from
             // where the target stands would be at 1.5, 0.5, 0.5 halfway and not at 2, 1, 1.
             n->fromPosition = {1, 1, 1};
             n->toPosition = {3, 1, 1};
             return n;
         },
         Position,
         {2, 1, 1},
         {3, 1, 1}},
        {"MoveToTransform",
         [](TweenNodeScene& s, Transform* t) {
             auto* n = Mover<MoveTween>(s, t, MoveTween::MoveType::MoveToTransform);
             Transform* goal = s.Target("Goal");
             goal->SetPosition({0, 4, 0});
             n->toTransform = engine::Ref<Transform>(goal);
             return n;
         },
         Position,
         {0, 2, 0},
         {0, 4, 0}},
        {"MoveInDirection",
         [](TweenNodeScene& s, Transform* t) {
             auto* n = Mover<MoveTween>(s, t, MoveTween::MoveType::MoveInDirection);
             n->direction = {0, 0, 5};  // normalised by the service
             // If the direction kept its length of 5, the target would end at z = 15; normalised,
             // it ends at 3 and passes 1.5 halfway.
             n->distance = 3;
             return n;
         },
         Position,
         {0, 0, 1.5f},
         {0, 0, 3}},
        {"RotateTo",
         [](TweenNodeScene& s, Transform* t) {
             auto* n = Mover<RotateTween>(s, t, RotateTween::RotateType::RotateTo);
             n->to = {0, 90, 0};
             return n;
         },
         Euler,
         {0, 45, 0},
         {0, 90, 0}},
        {"RotateFromTo",
         [](TweenNodeScene& s, Transform* t) {
             auto* n = Mover<RotateTween>(s, t, RotateTween::RotateType::RotateFromTo);
             // Starting from the target's own 0 degrees would give 25 halfway, while this start
             // gives 30.
             n->from = {0, 0, 10};
             n->to = {0, 0, 50};
             return n;
         },
         Euler,
         {0, 0, 30},
         {0, 0, 50}},
        {"RotateAngleAxis",
         [](TweenNodeScene& s, Transform* t) {
             auto* n = Mover<RotateTween>(s, t, RotateTween::RotateType::RotateAngleAxis);
             n->angle = 60;
             n->to = {0, 1, 0};     // the axis
             n->from = {0, 0, 99};  // not read
             return n;
         },
         Euler,
         {0, 30, 0},
         {0, 60, 0}},
        {"ScaleTo",
         [](TweenNodeScene& s, Transform* t) {
             auto* n = Mover<ScaleTween>(s, t, ScaleTween::ScaleType::ScaleTo);
             // The target stands at scale 1, so halfway to 3 is 2.
             n->to = {3, 3, 3};
             return n;
         },
         Scale,
         {2, 2, 2},
         {3, 3, 3}},
        {"ScaleFromTo",
         [](TweenNodeScene& s, Transform* t) {
             auto* n = Mover<ScaleTween>(s, t, ScaleTween::ScaleType::ScaleFromTo);
             // Halfway is 3 from this start, but would be 2.5 from the target's own scale of 1.
             n->from = {2, 1, 1};
             n->to = {4, 1, 1};
             return n;
         },
         Scale,
         {3, 1, 1},
         {4, 1, 1}},
    };
    for (const MoverCase& c : cases) {
        TweenNodeScene s;
        Transform* target = s.Target();
        TaskNode* node = c.make(s, target);
        // Comes after the node is made, so that the graph is initialised with the node in it.
        s.Init();
        s.service->PlayFromNode(node);
        EXPECT_EQ(node->status, Status::Running) << c.name;
        // Frames last a quarter of a second, so two of them are half of the one-second tween. The
        // third brings it to 0.75, still running, and the fourth to its end.
        s.world.Step(2);
        ExpectNear(c.read(target), c.halfway, std::string(c.name) + " halfway");
        s.world.Step(1);
        EXPECT_EQ(node->status, Status::Running) << c.name;
        s.world.Step(1);  // the tween completes; the wrapper sees its routine end in the same frame
        EXPECT_EQ(node->status, Status::Finish) << c.name;
        ExpectNear(c.read(target), c.end, std::string(c.name) + " end");
    }
}

TEST(MoverTweens, FailuresEndInErrorWithASequencerLine) {
    // The line is a piece of the log text the failure must produce, which tells the causes apart
    // although they all end in the same status.
    struct Case {
        const char* name;
        std::function<TaskNode*(TweenNodeScene&)> make;
        const char* line;
    };
    const Case cases[] = {
        {"move type outside the list",
         [](TweenNodeScene& s) {
             return Mover<MoveTween>(s, s.Target(), static_cast<MoveTween::MoveType>(7));
         },
         "unknown tween type"},
        {"rotate type outside the list",
         [](TweenNodeScene& s) {
             // A negative value checks the lower side, which a test against the last enumerator
             // alone would let through.
             return Mover<RotateTween>(s, s.Target(), static_cast<RotateTween::RotateType>(-1));
         },
         "unknown tween type"},
        {"scale type outside the list",
         [](TweenNodeScene& s) {
             return Mover<ScaleTween>(s, s.Target(), static_cast<ScaleTween::ScaleType>(2));
         },
         "unknown tween type"},
        {"no target", [](TweenNodeScene& s) { return s.Tween<MoveTween>("Tween", nullptr); },
         "has no target"},
        {"MoveToTransform without its transform",
         [](TweenNodeScene& s) {
             return Mover<MoveTween>(s, s.Target(), MoveTween::MoveType::MoveToTransform);
         },
         "no toTransform"},
        {"no tween service: no routine",
         [](TweenNodeScene& s) {
             // The target and the type are both valid here, so the absent service is the one thing
             // left to fail on. It goes before the node is started, which is when the routine is
             // asked for.
             engine::Object::DestroyImmediate(s.tweens->gameObject());
             return Mover<ScaleTween>(s, s.Target(), ScaleTween::ScaleType::ScaleTo);
         },
         "gave no routine"},
        {"a rect tween on a target without a UI rectangle",
         [](TweenNodeScene& s) { return s.Tween<RectTransformTween>("Tween", s.Target()); },
         "no RectTransform"},
    };
    for (const Case& c : cases) {
        TweenNodeScene s;
        TaskNode* node = c.make(s);
        logictest::ProbeNode* after = s.Probe("After");
        logictest::Connect(node, after);
        s.Init();
        // Announced before the start, because the error is logged during the PlayFromNode call.
        s.world.log().ExpectError(c.line);
        s.service->PlayFromNode(node);
        EXPECT_EQ(node->status, Status::Error) << c.name;
        EXPECT_EQ(after->begins, 1) << c.name;  // an error still lets the graph go on
        EXPECT_TRUE(s.world.log().Contains("Sequencer")) << c.name;
    }
}

TEST(MoverTweens, AZeroDurationFinishesWithinTheStart) {
    TweenNodeScene s;
    Transform* target = s.Target();
    auto* node = Mover<MoveTween>(s, target, MoveTween::MoveType::MoveToPosition);
    node->tweenParameters.duration = 0.0f;
    node->toPosition = {0, 7, 0};
    logictest::ProbeNode* after = s.Probe("After");
    logictest::Connect(node, after);
    s.Init();
    // No frame is stepped after this call, so the move to the end, the finish and the start of the
    // next node all happen inside it. A progress worked out as time over duration would have no
    // value here.
    s.service->PlayFromNode(node);
    EXPECT_EQ(node->status, Status::Finish);
    EXPECT_EQ(after->begins, 1);
    ExpectNear(target->position(), {0, 7, 0}, "end");
}

TEST(MoverTweens, UnderTheReplayFlagTheStartFormEndsTheNodeInTheCall) {
    TweenNodeScene s;
    Transform* target = s.Target();
    auto* node = Mover<RotateTween>(s, target, RotateTween::RotateType::RotateTo);
    node->to = {0, 0, 80};
    s.Init();
    // Set just before the start, so the graph is initialised as in play and only the start itself
    // runs in replay.
    GameStart::FASTFORWARD = true;
    s.service->PlayFromNode(node);
    EXPECT_EQ(node->status, Status::Finish);
    ExpectNear(target->localEulerAngles(), {0, 0, 80}, "end");
}

namespace {

// The counter is held by reference across the wait, so the caller's variable has to live until the
// routine has ended. It reads 1 while waiting and 2 afterwards.
engine::Routine WaitASecond(int& steps) {
    ++steps;
    co_yield engine::WaitForSeconds(1.0);
    ++steps;
}

}  // namespace

TEST(TweenRoutineRunner, PassesOnWhatTheRoutineWaitsForAndFinishesWhenItEnds) {
    TweenNodeScene s;
    // With -1 the probe stays Running on its own, so a change to Finish can only come from the
    // runner.
    logictest::ProbeNode* node = s.Probe("Waiting", -1);
    s.Init();
    s.service->PlayFromNode(node);
    GameLogic::TweenRoutineRunner runner;
    int steps = 0;
    runner.Start(*node, WaitASecond(steps));
    EXPECT_EQ(steps, 1);  // the first step inside the start
    // Three quarter-second frames make 0.75 seconds, just short of the wait; the fourth frame
    // below completes it.
    s.world.Step(3);
    EXPECT_EQ(node->status, Status::Running);  // a wrapper yielding "next frame" would have ended it
    s.world.Step(1);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(node->status, Status::Finish);
}

namespace {

// Ensure gives the new object its UI rectangle, whose size delta is the value the node changes and
// ExpectSize reads.
engine::RectTransform* Rect(TweenNodeScene& s, Vector2 size) {
    engine::RectTransform* rect = engine::RectTransform::Ensure(s.world.Create("Panel"));
    rect->SetSizeDelta(size);
    return rect;
}

// Both sides of the goal size are passed whatever the type, so for Width and Height the tests can
// see that the node leaves the other side alone.
RectTransformTween* Resize(TweenNodeScene& s, engine::RectTransform* rect, RectTransformTween::Type type,
                           Vector2 to) {
    auto* node = s.Tween<RectTransformTween>("Resize", rect->gameObject()->transform());
    node->type = type;
    node->toSize = to;
    return node;
}

void ExpectSize(const engine::RectTransform* rect, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(rect->sizeDelta().x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(rect->sizeDelta().y, expected.y, 1e-4f) << what;
}

}  // namespace

TEST(RectTransformTween, SizeWidthAndHeightInPlayAndInReplay) {
    struct Case {
        RectTransformTween::Type type;
        Vector2 end;
    };
    // Each case goes from 120 by 80 towards 300 by 50. Width takes over only the 300 and keeps the
    // 80; Height takes over only the 50 and keeps the 120.
    const Case cases[] = {{RectTransformTween::Type::Size, {300, 50}},
                          {RectTransformTween::Type::Width, {300, 80}},
                          {RectTransformTween::Type::Height, {120, 50}}};
    for (const Case& c : cases) {
        const std::string name = std::to_string(static_cast<int>(c.type));
        {
            TweenNodeScene s;
            engine::RectTransform* rect = Rect(s, {120, 80});
            RectTransformTween* node = Resize(s, rect, c.type, {300, 50});
            s.Init();
            s.service->PlayFromNode(node);
            // The start call leaves the size as it was; the first change comes with the first
            // frame.
            ExpectSize(rect, {120, 80}, name + " at the start");
            s.world.Step(2);
            // The mean of start and end: for Size that is 210 by 65, for Width 210 by 80 and for
            // Height 120 by 65.
            ExpectSize(rect, (Vector2{120, 80} + c.end) * 0.5f, name + " halfway");
            s.world.Step(2);  // progress reaches 1
            ExpectSize(rect, c.end, name + " end");
            // The size is already at its goal, yet the node still runs: this tween ends one frame
            // after its progress reaches 1, where the mover tweens end in that same frame.
            EXPECT_EQ(node->status, Status::Running) << name;
            s.world.Step(1);
            EXPECT_EQ(node->status, Status::Finish) << name;
        }
        {
            TweenNodeScene s;
            engine::RectTransform* rect = Rect(s, {120, 80});
            RectTransformTween* node = Resize(s, rect, c.type, {300, 50});
            s.Init();
            GameStart::FASTFORWARD = true;
            // No step follows, so the final size has to be set within the start.
            s.service->PlayFromNode(node);
            EXPECT_EQ(node->status, Status::Finish) << name;
            ExpectSize(rect, c.end, name + " replayed");
        }
    }
}

TEST(RectTransformTween, TheCallPassingOneReadsTheCurveThereAndTheNextEndsAtOne) {
    TweenNodeScene s;
    // One second is not a whole number of 0.3-second frames, so the progress steps over 1 and does
    // not land on it, which is the case under test.
    engine::Time::SetFrameTime(0.3f);
    engine::RectTransform* rect = Rect(s, {0, 0});
    RectTransformTween* node = Resize(s, rect, RectTransformTween::Type::Size, {100, 100});
    // Up to 1 by time 1, back down to 0 by time 2, in straight lines.
    node->tweenParameters.curve = engine::AnimationCurve(
        {engine::Keyframe(0, 0, 1, 1), engine::Keyframe(1, 1, 1, -1), engine::Keyframe(2, 0, -1, -1)});
    s.Init();
    s.service->PlayFromNode(node);
    s.world.Step(4);  // progress 0.3, 0.6, 0.9, then 1.2
    // The curve falls from 1 at time 1 to 0 at time 2, so at 1.2 it reads 0.8, and 0.8 of 100 is
    // 80. Limiting the progress to 1 before reading the curve would already give 100 here.
    ExpectSize(rect, {80, 80}, "the curve read at 1.2");
    EXPECT_EQ(node->status, Status::Running);
    s.world.Step(1);
    // The closing call reads the curve at exactly 1, where it peaks, so the overshoot of the frame
    // before does not remain in the final size.
    ExpectSize(rect, {100, 100}, "exactly 1");
    EXPECT_EQ(node->status, Status::Finish);
}

TEST(RectTransformTween, AdvancesOncePerFrameWhileOtherNodesFinishInThatFrame) {
    TweenNodeScene s;
    engine::RectTransform* rect = Rect(s, {0, 0});
    // A node that finishes on its first tick and starts a chain of nodes that finish at once: the
    // sequencer's pass restarts after each finish and ticks the tween again.
    logictest::ProbeNode* first = s.Probe("First", 1);
    logictest::ProbeNode* previous = first;
    // Each probe is linked to the one before it, so previous ends up as the last of the chain, and
    // its begin count tells whether the whole chain ran.
    for (int i = 0; i < 3; ++i) {
        logictest::ProbeNode* next = s.Probe("Instant " + std::to_string(i));
        logictest::Connect(previous, next);
        previous = next;
    }
    RectTransformTween* node = Resize(s, rect, RectTransformTween::Type::Size, {100, 100});
    s.Init();
    s.service->PlayFromNode(first);
    s.service->PlayFromNode(node);  // ticked before the first node in the sequencer's pass
    s.world.Step(1);
    EXPECT_EQ(previous->begins, 1);
    // A quarter of the one-second tween is 25. If each extra tick in the frame moved the tween on,
    // every one of them would add another 25.
    ExpectSize(rect, {25, 25}, "one quarter-second frame");
}

namespace {

struct CameraTweenScene : TweenNodeScene {
    engine::Camera* game = nullptr;
    engine::Camera* goal = nullptr;
    GameLogic::CameraTween* node = nullptr;

    CameraTweenScene() {
        game = world.Spawn<engine::Camera>("Game Camera");
        // The node is given only the goal camera, so the camera it is to change has to be found by
        // this tag.
        game->gameObject()->tag = engine::Camera::kMainCameraTag;
        game->orthographic = true;
        goal = world.Spawn<engine::Camera>("Goal Camera");
        // The two cameras differ in kind of projection, so their matrices differ at the start and
        // a blend between them can be seen.
        goal->orthographic = false;
        node = Add<GameLogic::CameraTween>("Blend");
        node->target = engine::Ref<engine::GameObject>(goal->gameObject());
        node->duration = 1.0f;
        Init();
    }
};

// Compares all sixteen entries with a small tolerance, since a blended matrix need not match the
// goal to the last bit.
bool SameMatrix(const engine::Matrix4x4& a, const engine::Matrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a[i] - b[i]) > 1e-5f) return false;
    return true;
}

}  // namespace

TEST(CameraTween, UnderTheReplayFlagTheNodeFinishesWhileTheBlendGoesOn) {
    CameraTweenScene s;
    GameStart::FASTFORWARD = true;
    s.service->PlayFromNode(s.node);
    EXPECT_EQ(s.node->status, Status::Finish);
    // Cleared before the world moves, so the frames that follow run as in play and the blend has
    // to carry on from what was started in replay.
    GameStart::FASTFORWARD = false;
    // Taken after the start call, so a difference one frame later shows that the blend is still
    // moving and did not jump to its goal at once.
    const engine::Matrix4x4 before = s.game->projectionMatrix();
    s.world.Step(1);
    EXPECT_FALSE(SameMatrix(s.game->projectionMatrix(), before));
    // With the frame above this makes five frames, or 1.25 seconds, which is past the blend's one
    // second.
    s.world.Step(4);
    EXPECT_TRUE(SameMatrix(s.game->projectionMatrix(), s.goal->projectionMatrix()));
    // The camera takes over the goal's kind of projection as well, not just its matrix.
    EXPECT_FALSE(s.game->orthographic);
}

TEST(CameraTween, WaitsForTheBlendInPlayAndFailsWithoutATargetCamera) {
    {
        CameraTweenScene s;
        s.service->PlayFromNode(s.node);
        // Three frames are 0.75 seconds of the one-second blend, so the node must still wait; two
        // more bring the time to 1.25 and it is done.
        s.world.Step(3);
        EXPECT_EQ(s.node->status, Status::Running);
        s.world.Step(2);
        EXPECT_EQ(s.node->status, Status::Finish);
        EXPECT_TRUE(SameMatrix(s.game->projectionMatrix(), s.goal->projectionMatrix()));
    }
    {
        CameraTweenScene s;
        // Destroys the camera component and leaves its object, so the node's target is still set
        // and the failure comes from the missing camera.
        engine::Object::DestroyImmediate(s.goal);
        s.world.log().ExpectError("carries no camera");
        s.service->PlayFromNode(s.node);
        EXPECT_EQ(s.node->status, Status::Error);
    }
}
