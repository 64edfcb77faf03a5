// The walker's clip commands: swapping a clip into the override controller, scrubbing a clip, and
// kneeling at a plinth, on a walking locomotion with the character animator.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_override_controller.h"
#include "engine/core/game_object.h"
#include "game/characters/ai_play_animation_behaviour.h"
#include "game/characters/ai_walker_character.h"
#include "game/flow/game_start.h"
#include "game/world/nav/a_star_pathfinder.h"
#include "testkit/animation_fixture.h"
#include "testkit/game/test_locomotion.h"
#include "testkit/game/walking_scene.h"

using namespace walktest;
using Status = AIBehaviour::Status;

namespace {

/// A walker with the override controller on a row of three faces, and the path finder.
struct AnimatedWalker {
    WalkScene scene;
    SubtractedCharacterLocomotion* locomotion = nullptr;
    AIWalkerCharacter* walker = nullptr;
    std::vector<NavFace*> row;

    AnimatedWalker() {
        locomotion = scene.MakeWalker("Walker", {0, 0, 0}, true);
        locomotion->characterAnimator->SetRuntimeAnimatorController(scene.anims.overrides);
        walker = locomotion->gameObject()->AddComponent<AIWalkerCharacter>();
        walker->baseCharLocomotion = locomotion;
        walker->defaultCustomAnimationClip = scene.anims.defaultCustom;
        scene.world.Spawn<AStarPathfinder>("Path Finder");
        row = scene.Row(3);
        scene.Relink();
        scene.world.Step();
        engine::Animator::SetWriteLogEnabled(true);
        engine::Animator::ClearWriteLog();
    }
    ~AnimatedWalker() {
        engine::Animator::SetWriteLogEnabled(false);
        GameStart::FASTFORWARD = false;
    }
    engine::Animator* animator() const { return locomotion->characterAnimator.Get(); }
    engine::AnimationClip* Override() const { return scene.anims.overrides->GetOverride("DefaultCustom"); }
    static std::vector<std::string> Triggers() {
        std::vector<std::string> out;
        for (const engine::AnimatorWrite& write : engine::Animator::WriteLog())
            if (write.kind == engine::AnimatorWriteKind::Trigger) out.push_back(write.name);
        return out;
    }
};

}  // namespace

TEST(AIPlayAnimationBehaviour, ReplaceAnimationClipSwapsThePlaceholderAndKeepsTheParameters) {
    AnimatedWalker s;
    engine::AnimationClip* wave = testkit::MakeClip("Wave", 0.7f, false);
    s.animator()->SetBool("walk", true);
    s.animator()->SetFloat("animSpeed", 0.5f);
    AIPlayAnimationBehaviour::ReplaceAnimationClip(s.scene.anims.defaultCustom, wave, s.animator());
    EXPECT_EQ(s.Override(), wave);
    EXPECT_TRUE(s.animator()->GetBool("walk"));
    EXPECT_FLOAT_EQ(s.animator()->GetFloat("animSpeed"), 0.5f);

    // No entry of that name: unchanged.
    AIPlayAnimationBehaviour::ReplaceAnimationClip(wave, s.scene.anims.defaultCustom, s.animator());
    EXPECT_EQ(s.Override(), wave);

    // A plain controller cannot take a clip.
    s.animator()->SetRuntimeAnimatorController(s.scene.anims.controller);
    s.scene.world.log().ExpectError(
        "AnimatorController is not an override, must be an override to set new animations");
    AIPlayAnimationBehaviour::ReplaceAnimationClip(s.scene.anims.defaultCustom, nullptr, s.animator());
    EXPECT_EQ(s.animator()->runtimeAnimatorController(), s.scene.anims.controller);
    EXPECT_EQ(s.Override(), wave);
}

TEST(AIWalkerCharacter, ScrubbingHoldsAClipUntilEnded) {
    AnimatedWalker s;
    engine::AnimationClip* first = testkit::MakeClip("ScrubA", 1.0f, true);
    engine::AnimationClip* second = testkit::MakeClip("ScrubB", 1.0f, true);
    s.walker->NavigateTo(s.row[2]);
    s.walker->StartScrubAnimation(first);
    AIScrubAnimationBehaviour* scrub = s.walker->scrubAnimBehaviour();
    EXPECT_EQ(scrub->status(), Status::Running);
    EXPECT_FALSE(s.locomotion->isMoving());  // stopped
    EXPECT_EQ(s.Override(), first);
    EXPECT_EQ(AnimatedWalker::Triggers(), (std::vector<std::string>{"scrubanim"}));

    s.walker->SwitchScrubAnim(second);
    EXPECT_EQ(s.Override(), second);
    EXPECT_EQ(scrub->status(), Status::Running);
    s.walker->EndScrubAnimation();
    EXPECT_EQ(scrub->status(), Status::Finished);
    EXPECT_EQ(AnimatedWalker::Triggers(), (std::vector<std::string>{"scrubanim", "scrubanim", "endscrub"}));

    // Under the replay flag both commands do nothing.
    engine::Animator::ClearWriteLog();
    GameStart::FASTFORWARD = true;
    s.walker->StartScrubAnimation(first);
    EXPECT_EQ(scrub->status(), Status::Finished);
    s.walker->EndScrubAnimation();
    EXPECT_TRUE(AnimatedWalker::Triggers().empty());
}

TEST(AIWalkerCharacter, AfterKneelingOnlyThePlinthRunsThoughTapsStillMoveTheLocomotion) {
    AnimatedWalker s;
    s.walker->Kneel();
    EXPECT_EQ(AnimatedWalker::Triggers(), (std::vector<std::string>{"plinthKneel"}));
    s.walker->EnableFaceDirection(true);
    s.walker->NavigateTo(s.row[2]);
    EXPECT_TRUE(s.locomotion->isMoving());
    for (int frame = 0; frame < 30; ++frame) {
        s.scene.world.Step();
        EXPECT_EQ(s.walker->rootBehaviour()->currentBehaviour(), s.walker->plinthBehaviour());
    }
    // The walk itself went on underneath.
    EXPECT_GT(s.locomotion->currentStep()->progress + static_cast<float>(s.locomotion->pathIndex()), 0.0f);
}

TEST(AIWalkerCharacter, AnotherKindOfLocomotionIgnoresTheClipCommands) {
    WalkScene scene;
    engine::GameObject* object = scene.world.Create("Walker");
    auto* locomotion = object->AddComponent<testkit::TestLocomotion>();
    auto* walker = object->AddComponent<AIWalkerCharacter>();
    walker->baseCharLocomotion = locomotion;
    scene.Row(2);
    scene.world.Step();
    walker->Kneel();
    walker->StartScrubAnimation(nullptr);
    EXPECT_EQ(walker->plinthBehaviour()->status(), Status::Finished);
    EXPECT_EQ(walker->scrubAnimBehaviour()->status(), Status::Finished);
}
