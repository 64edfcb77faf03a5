// The walker's clip command as the doors use it until the walker's behaviours exist: the routine lasts
// the clip's length in scaled seconds, ends at once without a clip and within its first step under the
// replay flag.

#include "game/characters/ai_walker_character.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/animation_clip.h"
#include "engine/core/routine_scheduler.h"
#include "game/flow/game_start.h"
#include "testkit/test_world.h"

TEST(AIWalkerCharacter, PlayAnimationLastsTheClipUnlessThereIsNoneOrAReplayRuns) {
    const struct {
        const char* label;
        bool clip;
        bool replay;
        int framesRunning;  // frames after the start during which the routine still runs
    } cases[] = {
        {"a quarter-second clip", true, false, 14},
        {"no clip", false, false, 0},
        {"replay", true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        testkit::TestWorld world;
        auto* walker = world.Spawn<AIWalkerCharacter>("Walker");
        auto* clip = engine::Object::Create<engine::AnimationClip>();
        clip->length = 0.25f;
        GameStart::FASTFORWARD = c.replay;
        const std::shared_ptr<engine::RoutineHandle> routine =
            walker->StartCoroutine(walker->PlayAnimation(c.clip ? clip : nullptr, true));
        GameStart::FASTFORWARD = false;
        ASSERT_NE(routine, nullptr);
        for (int frame = 0; frame < c.framesRunning; ++frame) {
            EXPECT_TRUE(routine->IsRunning()) << frame;
            world.Step();
        }
        world.Step(2);
        EXPECT_FALSE(routine->IsRunning());
        engine::Object::DestroyImmediate(clip);
    }
}
