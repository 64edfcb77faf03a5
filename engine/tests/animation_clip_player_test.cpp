// The clip player (Animation) and clip sampling: exclusive play from the current time, the ends of
// one-shot clips in both directions, looping, time scale 0, and Sample and SampleAnimation, which pose
// the child at a curve's path and are recorded for tests.

#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animation.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/scene/instantiate.h"
#include "testkit/animation_fixture.h"
#include "testkit/case_name.h"
#include "testkit/test_world.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.1f;
constexpr float kLength = 0.5f;
constexpr float kTolerance = 1e-5f;

/// A door whose clip slides its child "Leaf" along x by 10 units a second, so x shows the sampled time.
class ClipPlayer : public ::testing::Test {
  protected:
    ClipPlayer() { testkit::RegisterAnimationFixtureTypes(); }

    AnimationClip* SlideClip(const char* name, bool loop) {
        AnimationClip* clip = testkit::MakeClip(name, kLength, loop);
        clip->curves.push_back(
            {"Leaf", ClipProperty::LocalPositionX, AnimationCurve::Linear(0.0f, 0.0f, kLength, 5.0f)});
        return clip;
    }

    Animation* SpawnPlayer(AnimationClip* defaultClip, bool playAutomatically = false) {
        GameObject* door = world.Create("Door");
        leaf = world.Create("Leaf", door);
        // Set before the component wakes, as a scene file would.
        door->SetActive(false);
        auto* player = door->AddComponent<Animation>();
        player->playAutomatically = playAutomatically;
        player->SetClip(defaultClip);
        door->SetActive(true);
        return player;
    }

    float LeafX() const { return leaf->transform()->localPosition().x; }

    testkit::TestWorld world{kFrame};
    GameObject* leaf = nullptr;
};

struct StepCase {
    const char* name;
    bool loop;
    float speed;
    float startTime;
    float timeScale;
    int frames;
    float time;
    bool playing;
};

class ClipPlayerSteps : public ClipPlayer, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ClipPlayerSteps, AdvanceSampleAndStop) {
    const StepCase& c = GetParam();
    Animation* player = SpawnPlayer(SlideClip("Slide", c.loop));
    AnimationState* state = player->GetState("Slide");
    ASSERT_NE(nullptr, state);
    state->speed = c.speed;
    ASSERT_TRUE(player->Play("Slide"));
    state->time = c.startTime;  // set while playing: the time is the test's, not a replay's
    Time::SetTimeScale(c.timeScale);

    world.Step(c.frames);
    EXPECT_NEAR(c.time, state->time, kTolerance);
    EXPECT_EQ(c.playing, player->IsPlaying("Slide"));
    EXPECT_NEAR(10.0f * c.time, LeafX(), 1e-4f);  // posed at the time it holds
}

INSTANTIATE_TEST_SUITE_P(
    Clip, ClipPlayerSteps,
    ::testing::Values(
        // loop, speed, start time, time scale, frames -> time, playing
        StepCase{"Forwards", false, 1.0f, 0.0f, 1.0f, 3, 0.3f, true},
        StepCase{"SetToItsLengthEndsAtOnce", false, 1.0f, kLength, 1.0f, 1, kLength, false},
        StepCase{"BackwardsFromItsLengthToZero", false, -1.0f, kLength, 1.0f, 6, 0.0f, false},
        StepCase{"LoopWraps", true, 1.0f, 0.0f, 1.0f, 7, 0.2f, true},
        StepCase{"LoopWrapsBackwards", true, -1.0f, 0.1f, 1.0f, 3, 0.3f, true},
        StepCase{"TimeScaleZeroFreezes", false, 1.0f, 0.2f, 0.0f, 5, 0.2f, true}),
    testkit::CaseName());

TEST_F(ClipPlayer, PlayIsExclusiveAndStartsFromTheStatesTimeStopKeepsIt) {
    AnimationClip* open = SlideClip("Open", false);
    Animation* player = SpawnPlayer(open, true);
    player->AddClip(SlideClip("Close", false), "Close");
    EXPECT_TRUE(player->IsPlaying("Open"));  // played on enable
    EXPECT_EQ(2, player->stateCount());

    world.Step(2);
    player->GetState("Close")->time = 0.1f;
    ASSERT_TRUE(player->Play("Close"));
    EXPECT_FALSE(player->IsPlaying("Open"));
    EXPECT_NEAR(0.2f, player->GetState("Open")->time, kTolerance);
    world.Step();
    EXPECT_NEAR(0.2f, player->GetState("Close")->time, kTolerance);

    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    world.Step();
    EXPECT_NEAR(0.2f, player->GetState("Close")->time, kTolerance);

    auto* copy = Instantiate(player);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(open, copy->clip());
    EXPECT_TRUE(copy->IsPlaying("Open"));  // its own states, played on enable

    EXPECT_FALSE(player->Play("Slam"));
    EXPECT_EQ(1, world.log().Count(LogLevel::Warning, "no clip named 'Slam'"));
}

TEST_F(ClipPlayer, AOneShotStateAtItsEndPlaysAgainFromItsStart) {
    struct Case {
        const char* label;
        float speed;
        bool posedByHand;  // left at its end by the test rather than by running there
        float start;       // where the replay starts
    };
    const Case cases[] = {
        {"forwards, ran to its end", 1.0f, false, 0.0f},
        {"forwards, posed at its end", 1.0f, true, 0.0f},
        {"backwards, ran to 0", -1.0f, false, kLength},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Animation* player = SpawnPlayer(SlideClip("Slide", false));
        AnimationState* state = player->GetState("Slide");
        state->speed = c.speed;
        if (c.speed < 0.0f) state->time = kLength;
        if (c.posedByHand) {
            state->time = kLength;
        } else {
            ASSERT_TRUE(player->Play("Slide"));
            world.Step(8);
        }
        ASSERT_FALSE(player->IsPlaying("Slide"));
        ASSERT_NEAR(c.speed > 0.0f ? kLength : 0.0f, state->time, kTolerance);

        for (int cycle = 0; cycle < 2; ++cycle) {
            ASSERT_TRUE(player->Play("Slide"));
            EXPECT_NEAR(c.start, state->time, kTolerance);
            world.Step();
            EXPECT_TRUE(player->IsPlaying("Slide")) << "a whole clip, not one frame at its end";
            EXPECT_NEAR(c.start + c.speed * kFrame, state->time, kTolerance);
            world.Step(8);
            EXPECT_FALSE(player->IsPlaying("Slide"));
        }
    }

    // Stopped part-way, a state still goes on from where it stopped.
    Animation* player = SpawnPlayer(SlideClip("Slide", false));
    player->Play("Slide");
    world.Step(2);
    player->Stop();
    player->Play("Slide");
    EXPECT_NEAR(0.2f, player->GetState("Slide")->time, kTolerance);
}

TEST_F(ClipPlayer, SampleAndSampleAnimationPoseNowAndAreRecorded) {
    AnimationClip::SetSampleLogEnabled(true);
    AnimationClip* open = SlideClip("Open", false);
    Animation* player = SpawnPlayer(open);
    player->GetState("Open")->time = 0.3f;
    player->Play();
    player->Sample();
    EXPECT_NEAR(3.0f, LeafX(), 1e-4f);

    open->SampleAnimation(player->gameObject(), 0.1f);
    EXPECT_NEAR(1.0f, LeafX(), 1e-4f);
    const auto& log = AnimationClip::SampleLog();
    ASSERT_EQ(2u, log.size());
    EXPECT_EQ(player->gameObject(), log[0].object.Get());
    EXPECT_EQ(open, log[0].clip.Get());
    EXPECT_EQ(0.3f, log[0].time);
    EXPECT_EQ(0.1f, log[1].time);

    // A clip without curves poses nothing but is still recorded; a missing path warns once.
    testkit::MakeClip("Still", 1.0f, false)->SampleAnimation(leaf, 0.5f);
    EXPECT_NEAR(1.0f, LeafX(), 1e-4f);
    EXPECT_EQ("Still", AnimationClip::SampleLog().back().clipName);
    open->SampleAnimation(leaf, 0.2f);
    open->SampleAnimation(leaf, 0.3f);
    EXPECT_EQ(1, world.log().Count(LogLevel::Warning, "no child 'Leaf' below 'Leaf'"));
}

}  // namespace
