// PlayAnimation: a span of a clip on the clip player (by duration or speed, forwards or backwards,
// ending posed at the span's end), a state on the animator, the replay forms, and the nodes that have
// nothing to play.

#include "game/logic/nodes/play_animation.h"

#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_state.h"
#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "game/flow/boot/game_start.h"
#include "game/foundation/services/register_services_types.h"
#include "game/logic/nodes/register_nodes_types.h"
#include "game/logic/save_service.h"
#include "testkit/animation_fixture.h"
#include "testkit/game/walking_scene.h"

namespace {

using namespace GameLogic;
using Status = TaskNode::Status;
using Timings = PlayAnimation::Timings;

// The clip player, the frame time, the sample log and the replay flag are set up here for each
// test. The last three are static, so what one scene leaves in them is seen by the next one.
struct PlayAnimationScene : walktest::WalkScene {
    // A quarter has an exact binary form, so adding up frames lands exactly on the ends of the
    // spans. The float comparisons by plain equality in these tests rely on that.
    static constexpr float kFrame = 0.25f;
    engine::AnimationClip* swing = nullptr;
    engine::GameObject* door = nullptr;

    PlayAnimationScene() {
        RegisterServicesTypes();
        RegisterNodesTypes();
        world.Spawn<SaveService>("Save Service");
        engine::Time::SetFrameTime(kFrame);
        swing = testkit::MakeClip("Swing", 4.0f, false);
        door = world.Create("Door");
        // The clip player sits on a child of the door while the nodes are given the door itself,
        // so the node has to look below its target to find it.
        world.Create("Hinge", door)->AddComponent<engine::Animation>();
        engine::AnimationClip::SetSampleLogEnabled(true);
        world.Step(1);
    }
    ~PlayAnimationScene() {
        GameStart::FASTFORWARD = false;
        engine::AnimationClip::SetSampleLogEnabled(false);
        // Tests read the last entry of the log, so an entry left over from an earlier scene could
        // pass for one of their own.
        engine::AnimationClip::ClearSampleLog();
    }

    // OnInit runs last because it works from the fields set above. A test that changes which
    // player the node should use afterwards has to call OnInit again, as the one without an
    // animator does.
    PlayAnimation* Legacy(float start, float end) {
        auto* node = world.Create("Play")->AddComponent<PlayAnimation>();
        node->targetObject = engine::Ref<engine::GameObject>(door);
        node->useLegacyAnimation = true;
        node->canAnimate = true;
        node->clip = engine::Ref<engine::AnimationClip>(swing);
        node->startTime = start;
        node->endTime = end;
        node->OnInit();
        return node;
    }
    /// Frames until the node leaves Running (at most `limit`); the state's time each frame before.
    int RunToEnd(PlayAnimation* node, int limit = 40) {
        for (int frame = 1; frame <= limit; ++frame) {
            // The world moves first and the node looks second, so the node judges the time the
            // clip has reached in this frame. The result is the number of the frame in which it
            // ended, counted from 1, or -1 if the limit ran out.
            world.Step(1);
            if (node->ExecuteTask() != Status::Running) return frame;
            lastRunningTime = node->animationComponent()->GetState("Swing")->time;
        }
        return -1;
    }
    float lastRunningTime = 0.0f;
};

TEST(PlayAnimation, LegacySpansByDurationAndByReversedSpeedEndPosedAtTheirEnd) {
    struct Case {
        const char* name;
        Timings timing;
        bool reverse;
        float start, end;
        float expectedSpeed;
    };
    // The first span is 2 seconds of clip in 4 seconds, hence a speed of 0.5. The second leaves
    // the node's own speed at its default and only turns the direction round, hence -1.
    const Case cases[] = {
        {"duration 4 over 1..3", Timings::Duration, false, 1.0f, 3.0f, 0.5f},
        {"speed 1 backwards 3..1", Timings::Speed, true, 3.0f, 1.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayAnimationScene s;
        PlayAnimation* node = s.Legacy(c.start, c.end);
        node->timing = c.timing;
        // Set for the speed case as well, where it must be ignored: used there, it would give (1 -
        // 3) / 4 = -0.5 in place of -1.
        node->duration = 4.0f;
        node->reverse = c.reverse;
        node->BeginExecute();
        engine::AnimationState* state = node->animationComponent()->GetState("Swing");
        ASSERT_NE(state, nullptr);
        EXPECT_FLOAT_EQ(state->time, c.start);
        EXPECT_FLOAT_EQ(state->speed, c.expectedSpeed);
        EXPECT_TRUE(state->playing);

        // For the first case 2 / (0.5 * 0.25) = 16 frames, for the second -2 / (-1 * 0.25) = 8;
        // the signs cancel. One more frame is needed to pass the end, so the node ends in frame 17
        // or 9.
        const float frames = (c.end - c.start) / (c.expectedSpeed * PlayAnimationScene::kFrame);
        EXPECT_EQ(s.RunToEnd(node), static_cast<int>(frames) + 1);
        EXPECT_FLOAT_EQ(s.lastRunningTime, c.end);  // still running at exactly the end; done just past it
        EXPECT_EQ(node->status, Status::Finish);
        // In the last frame the forward clip has run on to 3.125 and the backward one to 0.75, so
        // the node has to put the time back to the span's end, and exactly so.
        EXPECT_EQ(state->time, c.end);
        EXPECT_FALSE(state->playing);
        ASSERT_FALSE(engine::AnimationClip::SampleLog().empty());
        // The state's time alone would not show that the object was posed; the last sample taken
        // does.
        EXPECT_EQ(engine::AnimationClip::SampleLog().back().time, c.end);
    }
}

TEST(PlayAnimation, AClipOfNoLengthStartsAtNormalisedTimeZero) {
    PlayAnimationScene s;
    // A start of 1 divided by a length of 0 gives no usable normalised time, so the node is
    // expected to fall back to 0.
    s.swing->length = 0.0f;
    PlayAnimation* node = s.Legacy(1.0f, 3.0f);
    node->BeginExecute();
    EXPECT_EQ(node->animationComponent()->GetState("Swing")->time, 0.0f);
}

TEST(PlayAnimation, AnimatorStateRunsUntilItCompletesAndIsPlayedAtItsEndInReplay) {
    for (const bool replay : {false, true}) {
        SCOPED_TRACE(replay ? "replay" : "play");
        PlayAnimationScene s;
        engine::GameObject* walker = s.world.Create("Walker");
        engine::Animator* animator = s.anims.SpawnAnimator(s.world, "Body", walker);
        s.world.Step(1);
        auto* node = s.world.Create("Kneel")->AddComponent<PlayAnimation>();
        node->targetObject = engine::Ref<engine::GameObject>(walker);
        // useLegacyAnimation is left at its default, which leads the node to the animator; the
        // ASSERT after OnInit confirms that it found the right one.
        node->canAnimate = true;
        node->clip = engine::Ref<engine::AnimationClip>(testkit::MakeClip("KneelClip", 0.5f, false));
        node->animationName = "Kneel";
        node->moveToIdleOnCompletion = false;
        node->OnInit();
        ASSERT_EQ(node->animatorComponent(), animator);
        GameStart::FASTFORWARD = replay;
        node->BeginExecute();
        if (replay) {
            EXPECT_EQ(node->status, Status::Finish);
            s.world.Step(1);
            const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
            // Two outcomes are fine: the animator is still in the state with its clip run out, or
            // it has already moved on to another state. Only a state still part way through would
            // fail.
            EXPECT_TRUE(!info.IsName("Kneel") || info.normalizedTime >= 1.0f);
            continue;
        }
        // Mirrors moveToIdleOnCompletion, which was switched off above.
        EXPECT_FALSE(animator->GetBool("customToIdle"));
        s.world.Step(1);
        EXPECT_EQ(node->ExecuteTask(), Status::Running);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Kneel"));
        int frames = 1;
        // The cap of 10 keeps a state that does not complete from hanging the test. The first pass
        // asks again about the frame already stepped, so the count goes up only with the world.
        while (node->ExecuteTask() == Status::Running && frames < 10) {
            s.world.Step(1);
            ++frames;
        }
        EXPECT_EQ(node->status, Status::Finish);
        EXPECT_GE(frames, 2);  // half a second of quarter-second frames
        EXPECT_LE(frames, 4);
    }
}

TEST(PlayAnimation, LegacyReplaySamplesTheEndAtOnce) {
    PlayAnimationScene s;
    GameStart::FASTFORWARD = true;
    PlayAnimation* node = s.Legacy(1.0f, 3.0f);
    // The world is not stepped after this call, so the finish and the sample at 3 both have to
    // happen inside it.
    node->BeginExecute();
    EXPECT_EQ(node->status, Status::Finish);
    ASSERT_FALSE(engine::AnimationClip::SampleLog().empty());
    EXPECT_EQ(engine::AnimationClip::SampleLog().back().time, 3.0f);
    EXPECT_EQ(node->animationComponent()->clip(), s.swing);
}

TEST(PlayAnimation, NothingToPlayFailsTheNode) {
    PlayAnimationScene s;
    s.world.log().ExpectError("has no clip player or animator");
    s.world.log().ExpectError("no clip set on the node");

    PlayAnimation* off = s.Legacy(0.0f, 1.0f);
    off->canAnimate = false;  // set so by the designer: no line
    off->BeginExecute();
    EXPECT_EQ(off->status, Status::Error);

    PlayAnimation* bare = s.Legacy(0.0f, 1.0f);
    bare->useLegacyAnimation = false;  // the door has no animator
    bare->canAnimate = true;
    // The second OnInit now looks for an animator, finds none, logs the line and clears
    // canAnimate. BeginExecute then fails on the cleared flag without logging again.
    bare->OnInit();
    EXPECT_FALSE(bare->canAnimate);
    bare->BeginExecute();
    EXPECT_EQ(bare->status, Status::Error);

    PlayAnimation* clipless = s.Legacy(0.0f, 1.0f);
    clipless->clip = {};
    clipless->BeginExecute();
    EXPECT_EQ(clipless->status, Status::Error);
    // Three nodes fail but only two report: the one switched off on purpose stays silent.
    EXPECT_EQ(s.world.log().Count(engine::LogLevel::Error, "Sequencer"), 2);
}

TEST(PlayAnimation, InfoText) {
    PlayAnimationScene s;
    PlayAnimation* node = s.Legacy(0.0f, 1.0f);
    EXPECT_EQ(node->info(), "Animation\nSwing");
    node->clip = {};
    EXPECT_EQ(node->info(), "Animation\nNONE");
}

}  // namespace
