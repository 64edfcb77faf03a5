// Tweens: end states, curves, rotation arcs, parent spaces, the pool, and the sounds posted with them.

#include "game/foundation/tween/tween_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/routine.h"
#include "engine/core/routine_scheduler.h"
#include "engine/math/quaternion.h"
#include "game/flow/boot/game_start.h"
#include "platform/audio/sound_engine.h"
#include "testkit/test_world.h"

using engine::Quaternion;
using engine::Vector3;
using platform::audio::CallKind;
using platform::audio::CallRecord;
using platform::audio::SoundEngine;

namespace {

/// 1/16 s frames, so run times add up exactly.
constexpr float kFrame = 1.0f / 16.0f;

// One world with the tween service and a block to move. The sound engine and the fast-forward flag
// are shared by the whole process, so the scene resets them around each use.
struct TweenScene {
    testkit::TestWorld world{kFrame};
    TweenService* service = nullptr;
    engine::Transform* target = nullptr;

    TweenScene() {
        // Drops calls left by an earlier test, because the tests compare the complete call log.
        SoundEngine::Reset();
        service = world.Spawn<TweenService>("TweenService");
        target = world.Create("Block")->transform();
    }
    ~TweenScene() {
        // A flag left at true would make the next test's tweens jump to their end when they start.
        GameStart::FASTFORWARD = false;
        SoundEngine::Reset();
    }

    TweenParameters Params(float duration, bool withSounds = false) {
        TweenParameters params;
        params.target = target;
        params.duration = duration;
        if (withSounds) {
            params.audioStartEvent = "slide_start";
            params.audioStopEvent = "slide_stop";
            params.audioPositionParameter = "slide_progress";
        }
        return params;
    }

    /// "event" for posts and "parameter=value" for game parameters, in call order.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> out;
        for (const CallRecord& call : SoundEngine::Get().CallLog()) {
            if (call.kind == CallKind::PostEvent) out.push_back(call.name);
            // Cuts the six decimals of std::to_string to two without rounding: 0.0625 gives "0.06"
            // and 0.125 gives "0.12".
            if (call.kind == CallKind::SetRTPCValue)
                out.push_back(call.name + "=" + std::to_string(call.value).substr(0, 4));
        }
        return out;
    }
};

void ExpectNear(Vector3 expected, Vector3 actual, float tolerance = 1e-4f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

}  // namespace

TEST(TweenService, ZeroDurationOrFastForwardEndsInTheStartingStepSilently) {
    struct Case {
        const char* label;
        bool fastForward;
        float duration;
    };
    const Case cases[] = {{"duration 0", false, 0.0f}, {"fast-forward", true, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TweenScene s;
        GameStart::FASTFORWARD = c.fastForward;
        // Sound names are set on purpose, so the empty list at the end shows that they were
        // skipped, not that there was nothing to post.
        const TweenParameters p = s.Params(c.duration, true);

        // The routine is stepped by hand and the world is not stepped at all, so the end value can
        // only come from the routine's first step.
        engine::Routine move = s.service->MoveTo(p, {1.0f, 2.0f, 3.0f}, false);
        EXPECT_FALSE(move.MoveNext()) << "the routine ends in its first step";
        ExpectNear({1.0f, 2.0f, 3.0f}, s.target->position());

        engine::Routine rotate = s.service->RotateTo(p, {0.0f, 90.0f, 0.0f});
        EXPECT_FALSE(rotate.MoveNext());
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(0.0f, 90.0f, 0.0f), s.target->localRotation()), 0.01f);

        engine::Routine scale = s.service->ScaleFromTo(p, Vector3::one, {2.0f, 2.0f, 2.0f});
        EXPECT_FALSE(scale.MoveNext());
        ExpectNear({2.0f, 2.0f, 2.0f}, s.target->localScale());

        // This turn starts from the 90 degree yaw left by the rotation above. It multiplies on the
        // left in the expected value because its axis is in the parent's space.
        engine::Routine turn = s.service->RotateThroughAngleAxis(p, 90.0f, Vector3::forward);
        EXPECT_FALSE(turn.MoveNext());
        EXPECT_LT(Quaternion::Angle(
                      Quaternion::AngleAxis(90.0f, Vector3::forward) * Quaternion::Euler(0.0f, 90.0f, 0.0f),
                      s.target->localRotation()),
                  0.01f);

        EXPECT_TRUE(s.Sounds().empty());
    }
}

TEST(TweenService, OvershootingCurveStaysBetweenFromAndTo) {
    TweenScene s;
    TweenParameters p = s.Params(1.0f);
    // The curve dips below 0 after its first key and reaches 1.6 at half time. Unclamped, that
    // would put x at 16 instead of 10.
    p.curve = engine::AnimationCurve({{0.0f, 0.0f, -4.0f, -4.0f}, {0.5f, 1.6f}, {1.0f, 1.0f}});
    s.service->StartCoroutine(s.service->MoveFromTo(p, Vector3::zero, {10.0f, 0.0f, 0.0f}, true));
    float highest = 0.0f;
    // The tween lasts 16 frames of 1/16 s, so 20 steps run past its end.
    for (int frame = 0; frame < 20; ++frame) {
        s.world.Step();
        const float x = s.target->localPosition().x;
        EXPECT_GE(x, 0.0f);
        EXPECT_LE(x, 10.0f);
        highest = std::max(highest, x);
    }
    EXPECT_FLOAT_EQ(highest, 10.0f) << "the overshoot is held at the end value";
    EXPECT_FLOAT_EQ(s.target->localPosition().x, 10.0f);
}

// 10 and 370 degrees are the same rotation. Blending the angles as numbers would pass through 190
// degrees halfway, so the check in each frame shows that rotations are blended instead.
TEST(TweenService, EulerAnglesOfOneRotationGiveNoTurn) {
    TweenScene s;
    s.service->StartCoroutine(
        s.service->RotateFromTo(s.Params(0.5f), {0.0f, 10.0f, 0.0f}, {0.0f, 370.0f, 0.0f}));
    for (int frame = 0; frame < 10; ++frame) {
        s.world.Step();
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(0.0f, 10.0f, 0.0f), s.target->localRotation()), 0.01f);
    }
}

TEST(TweenService, MoveInDirectionMovesTheDistanceInParentUnits) {
    TweenScene s;
    engine::Transform* parent = s.world.Create("Scaled Parent")->transform();
    parent->SetLocalScale({3.0f, 3.0f, 3.0f});
    parent->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    s.target->SetParent(parent, false);
    s.target->SetLocalPosition({1.0f, 0.0f, 0.0f});
    const Vector3 worldBefore = s.target->position();

    // The direction's length of 5 has no effect; the distance of 2 counts. Two parent units under
    // a scale of 3 are 6 world units, and the move follows world z although the parent is turned
    // by 90 degrees.
    engine::Routine move = s.service->MoveInDirection(s.Params(0.0f), {0.0f, 0.0f, 5.0f}, 2.0f);
    move.MoveNext();
    EXPECT_NEAR((s.target->localPosition() - Vector3(1.0f, 0.0f, 0.0f)).magnitude(), 2.0f, 1e-4f);
    ExpectNear(worldBefore + Vector3(0.0f, 0.0f, 6.0f), s.target->position());
}

TEST(TweenService, PoolReusesIdleTweensAndGrowsOnlyWhenAllAreBusy) {
    TweenScene s;
    ASSERT_EQ(s.service->tweens.size(), static_cast<std::size_t>(TweenService::initSize));
    // The world is not stepped here, so each started tween stays busy. Starting a coroutine runs
    // it up to its first wait, which is enough to take a tween from the pool.
    for (int i = 0; i < TweenService::initSize; ++i)
        s.service->StartCoroutine(s.service->MoveTo(s.Params(1.0f), {1.0f, 0.0f, 0.0f}, true));
    EXPECT_EQ(s.service->nextFreeMoveTweenIndex, 0) << "the cursor wrapped";
    s.service->StartCoroutine(s.service->MoveTo(s.Params(1.0f), {1.0f, 0.0f, 0.0f}, true));
    EXPECT_EQ(s.service->tweens.size(), 51u);
    EXPECT_EQ(s.service->nextFreeMoveTweenIndex, 0) << "the cursor stays when the pool grows";

    // Only the tween at index 5 goes idle: a new tween takes it instead of growing the pool again.
    s.service->tweens[5]->complete = true;
    // The search starts at the cursor, 0, passes the busy tweens 0 to 4, takes 5 and leaves the
    // cursor just behind it at 6.
    Tween& reused = s.service->GetNextFreeTween();
    EXPECT_EQ(&reused, s.service->tweens[5].get());
    EXPECT_EQ(s.service->tweens.size(), 51u);
    EXPECT_EQ(s.service->nextFreeMoveTweenIndex, 6);
}

TEST(TweenService, ProgressIsPostedEachRunningFrameAndTheStopSoundInTheLastOne) {
    TweenScene s;
    // The start sound and progress 0 are posted inside StartCoroutine, before a step. Frames one
    // to three post 0.25, 0.50 and 0.75; the fourth posts the stop sound in place of 1.00.
    s.service->StartCoroutine(s.service->MoveTo(s.Params(4 * kFrame, true), {4.0f, 0.0f, 0.0f}, true));
    const std::vector<std::string> afterStart{"slide_start", "slide_progress=0.00"};
    EXPECT_EQ(s.Sounds(), afterStart);
    // Two steps more than the tween needs, to show that nothing is posted after the stop sound.
    s.world.Step(6);
    const std::vector<std::string> all{"slide_start",         "slide_progress=0.00", "slide_progress=0.25",
                                       "slide_progress=0.50", "slide_progress=0.75", "slide_stop"};
    EXPECT_EQ(s.Sounds(), all);
    EXPECT_FLOAT_EQ(s.target->localPosition().x, 4.0f);
}

// The routine belongs to the host and posts the sounds, while the service advances the tween.
// Stopping the host's routines after one frame therefore silences the rest, yet the block still
// arrives at 4.
TEST(TweenService, StoppedRoutineLeavesItsTweenRunningWithoutTheStopSound) {
    TweenScene s;
    auto* host = s.world.Spawn<engine::Behaviour>("Tween Node");
    host->StartCoroutine(s.service->MoveTo(s.Params(4 * kFrame, true), {4.0f, 0.0f, 0.0f}, true));
    s.world.Step();
    host->StopAllCoroutines();
    s.world.Step(5);
    EXPECT_FLOAT_EQ(s.target->localPosition().x, 4.0f);
    const std::vector<std::string> sounds{"slide_start", "slide_progress=0.00", "slide_progress=0.25"};
    EXPECT_EQ(s.Sounds(), sounds);
}

TEST(TweenService, TweenWithoutTargetIsReportedAndDoesNothing) {
    TweenScene s;
    s.world.log().ExpectError("The tween has no target");
    TweenParameters p = s.Params(1.0f, true);
    p.target = nullptr;
    engine::Routine move = s.service->MoveTo(p, {1.0f, 0.0f, 0.0f}, true);
    EXPECT_FALSE(move.MoveNext());
    EXPECT_TRUE(s.Sounds().empty());
    // No tween was taken from the pool, so each one is still idle.
    for (const auto& tween : s.service->tweens) EXPECT_TRUE(tween->Complete());
}

TEST(TweenService, DestroyedTargetEndsItsTweenQuietly) {
    TweenScene s;
    s.service->StartCoroutine(s.service->MoveTo(s.Params(1.0f, true), {4.0f, 0.0f, 0.0f}, true));
    s.world.Step();
    engine::Object::Destroy(s.target->gameObject());  // gone at the end of the next frame
    s.world.Step(3);
    // The tween would need 16 frames and only four have run, so it can be complete only because
    // its target is gone.
    for (const auto& tween : s.service->tweens) EXPECT_TRUE(tween->Complete());
    const std::vector<std::string> sounds{"slide_start", "slide_progress=0.00", "slide_progress=0.06",
                                          "slide_progress=0.12"};
    EXPECT_EQ(s.Sounds(), sounds) << "no stop sound on a target that is gone";
}

TEST(TweenService, CameraBlendReachesTheTargetProjectionEvenUnderFastForward) {
    struct Case {
        const char* label;
        float duration;
        bool fastForward;
        int framesToEnd;
    };
    const Case cases[] = {
        {"a quarter second", 0.25f, false, 4},
        {"fast-forward is ignored", 0.25f, true, 4},
        {"duration 0 ends at once", 0.0f, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TweenScene s;
        auto* game = s.world.Create("Main Camera")->AddComponent<engine::Camera>();
        // TweenCamera is given just the camera to blend towards; the camera it changes is the one
        // carrying this tag.
        game->gameObject()->tag = engine::Camera::kMainCameraTag;
        game->orthographic = true;
        auto* other = s.world.Create("Perspective Camera")->AddComponent<engine::Camera>();
        other->orthographic = false;
        other->fieldOfView = 40.0f;
        const engine::Matrix4x4 end = other->projectionMatrix();
        GameStart::FASTFORWARD = c.fastForward;

        auto handle = s.service->StartCoroutine(s.service->TweenCamera(other->gameObject(), c.duration));
        // The switch to perspective happens as the routine starts, before the first step.
        EXPECT_FALSE(game->orthographic);
        // With 0 frames the world does not advance, so the projection must already match after
        // StartCoroutine.
        s.world.Step(c.framesToEnd);
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(game->projectionMatrix()[i], end[i], 1e-5f) << "entry " << i;
        // The routine gets one more frame to notice the end and finish.
        s.world.Step();
        EXPECT_FALSE(handle->IsRunning());
    }
}
