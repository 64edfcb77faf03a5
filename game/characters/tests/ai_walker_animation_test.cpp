// The walker's clip commands: swapping a clip into the override controller, playing a custom clip (also
// with the end teleport and as the wave that holds input), scrubbing a clip, and kneeling at a plinth,
// on a walking locomotion with the character animator.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_override_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/routine_scheduler.h"
#include "game/characters/ai_play_animation_behaviour.h"
#include "game/characters/ai_walker_character.h"
#include "game/flow/boot/game_start.h"
#include "game/foundation/input/input_service.h"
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

    /// Without the placeholder the walker's default clip names no entry of the override controller, so
    /// a clip command swaps nothing and the animator is not rebound.
    explicit AnimatedWalker(bool withPlaceholder = true) {
        locomotion = scene.MakeWalker("Walker", {0, 0, 0}, true);
        // The controller is set before the first step. Clip commands swap clips through it, and
        // Override reads the result from the same object.
        locomotion->characterAnimator->SetRuntimeAnimatorController(scene.anims.overrides);
        walker = locomotion->gameObject()->AddComponent<AIWalkerCharacter>();
        walker->baseCharLocomotion = locomotion;
        walker->defaultCustomAnimationClip =
            withPlaceholder ? scene.anims.defaultCustom : testkit::MakeClip("NoSuchEntry", 0.5f, false);
        scene.world.Spawn<AStarPathfinder>("Path Finder");
        row = scene.Row(3);
        scene.Relink();
        scene.world.Step();
        // Logging is switched on after the setup step and then cleared, so the log holds only what
        // the test itself causes the animator to write.
        engine::Animator::SetWriteLogEnabled(true);
        engine::Animator::ClearWriteLog();
    }
    // The write log switch and the replay flag are static and outlive the fixture. Resetting them
    // here also covers a test that leaves early on a failed ASSERT, which would otherwise pass its
    // replay flag on to the next one.
    ~AnimatedWalker() {
        engine::Animator::SetWriteLogEnabled(false);
        GameStart::FASTFORWARD = false;
    }
    engine::Animator* animator() const { return locomotion->characterAnimator.Get(); }
    // Null as long as no clip has been swapped in for the placeholder, which is how tests tell
    // that nothing was replaced.
    engine::AnimationClip* Override() const { return scene.anims.overrides->GetOverride("DefaultCustom"); }
    /// The current state, or the one being blended into.
    bool InState(const char* name) const {
        return animator()->GetCurrentAnimatorStateInfo(0).IsName(name) ||
               (animator()->IsInTransition(0) && animator()->GetNextAnimatorStateInfo(0).IsName(name));
    }
    // Keeps the order of firing and repeats, and drops other kinds of write. Setting the
    // customToIdle bool, for example, leaves this list unchanged.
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
    // Both parameters are given values before the swap, so the checks after it show that they were
    // carried across the rebinding.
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
    // The expected error is announced before the call that logs it.
    s.scene.world.log().ExpectError(
        "AnimatorController is not an override, must be an override to set new animations");
    AIPlayAnimationBehaviour::ReplaceAnimationClip(s.scene.anims.defaultCustom, nullptr, s.animator());
    EXPECT_EQ(s.animator()->runtimeAnimatorController(), s.scene.anims.controller);
    // The override controller is no longer on the animator but still holds the wave, so the
    // refused call did not reach it either.
    EXPECT_EQ(s.Override(), wave);
}

TEST(AIWalkerCharacter, UnderTheReplayFlagPlayAnimationEndsInItsFirstStep) {
    for (const bool moveToIdle : {true, false}) {
        SCOPED_TRACE(moveToIdle ? "back to idle: nothing plays" : "stays: the clip starts");
        AnimatedWalker s;
        engine::AnimationClip* wave = testkit::MakeClip("Wave", 0.5f, false);
        // Set after the fixture has been built and before the routine starts. StartCoroutine runs
        // the routine up to its first wait at once, so the checks below need no world step.
        GameStart::FASTFORWARD = true;
        const auto routine = s.walker->StartCoroutine(s.walker->PlayAnimation(wave, moveToIdle));
        EXPECT_FALSE(routine->IsRunning());
        EXPECT_EQ(s.animator()->GetBool("customToIdle"), moveToIdle);
        EXPECT_EQ(AnimatedWalker::Triggers(),
                  moveToIdle ? std::vector<std::string>{} : std::vector<std::string>{"custom"});
        EXPECT_EQ(s.Override(), moveToIdle ? nullptr : wave);
        // When the walker stays in the clip, the routine is over but the behaviour keeps running;
        // when it goes back to idle, the behaviour is finished along with the routine.
        EXPECT_EQ(s.walker->playAnimBehaviour()->status(), moveToIdle ? Status::Finished : Status::Running);
    }
}

TEST(AIWalkerCharacter, PlayAnimationStopsTheWalkAndEndsOnlyOnceTheClipHasPlayed) {
    // Without a swap the animator is not rebound, so its looping idle is already past normalised time 1
    // when the command comes: that is not the clip's end.
    for (const bool withPlaceholder : {true, false}) {
        SCOPED_TRACE(withPlaceholder ? "clip swapped in" : "idle past its end");
        AnimatedWalker s(withPlaceholder);
        engine::AnimationClip* wave = testkit::MakeClip("Wave", 0.5f, false);
        if (withPlaceholder) {
            s.walker->NavigateTo(s.row[2]);
            s.scene.world.Step(5);
            ASSERT_TRUE(s.locomotion->isMoving());
        } else {
            s.scene.world.Step(90);
        }
        const auto routine = s.walker->StartCoroutine(s.walker->PlayAnimation(wave, true));
        // The destination collapses to the current face at once, before any world step.
        EXPECT_EQ(s.locomotion->GetDestination(), s.locomotion->currentFace());  // the walk was stopped
        EXPECT_TRUE(s.animator()->GetBool("customToIdle"));
        EXPECT_EQ(s.Override(), withPlaceholder ? wave : nullptr);
        int frames = 0;
        bool sawCustom = false;
        // The frame limit turns a routine that never ends into a failed upper bound below instead
        // of a hang.
        while (routine->IsRunning() && frames < 300) {
            s.scene.world.Step();
            ++frames;
            // Latched, because the clip's state may already have been left by the time the loop
            // ends.
            sawCustom = sawCustom || s.InState("Custom");
            // Asked again after the step, since the frame that ends the routine also finishes the
            // behaviour, which then need not be the current one.
            if (routine->IsRunning()) {
                EXPECT_EQ(s.walker->rootBehaviour()->currentBehaviour(), s.walker->playAnimBehaviour());
            }
        }
        EXPECT_TRUE(sawCustom);
        // The half-second clip (its first tenth blended in): about 31 frames, never fewer than 30.
        EXPECT_GE(frames, 30);
        // At sixty frames a second half a second is 30 frames; the 15 above that leave room for
        // starting and blending.
        EXPECT_LE(frames, 45);
        EXPECT_EQ(s.walker->playAnimBehaviour()->status(), Status::Finished);
    }
}

TEST(AIWalkerCharacter, PlayAnimationAndTeleportEndsOnTheFaceNearestTheTransformFacingIt) {
    AnimatedWalker s;
    engine::GameObject* mark = s.scene.world.Create("Mark");
    // Off the grid on purpose: about 0.22 from the third face at (2, 0, 0) and about 1.12 from the
    // second, so the walker must land on a face and not on the mark itself.
    mark->transform()->SetPosition({2.1f, 0.0f, 0.2f});
    engine::AnimationClip* bow = testkit::MakeClip("Bow", 0.2f, false);
    const auto routine =
        s.walker->StartCoroutine(s.walker->PlayAnimationAndTeleport(bow, mark->transform(), true));
    // A 0.2 second clip takes about 12 frames, so after three it is still playing.
    s.scene.world.Step(3);
    EXPECT_EQ(s.locomotion->currentFace(), s.row[0]);  // not before the clip has played
    for (int frame = 0; frame < 60 && routine->IsRunning(); ++frame) s.scene.world.Step();
    EXPECT_FALSE(routine->IsRunning());
    EXPECT_EQ(s.locomotion->currentFace(), s.row[2]);
    // The facing is checked through the edge the step starts from, which must be the one closest
    // to the mark's forward direction.
    EXPECT_EQ(s.locomotion->currentStep()->start.edge,
              s.row[2]->GetEdgeClosestToDirection(mark->transform()->forward()));
    EXPECT_FALSE(s.locomotion->isMoving());

    // A replay plays nothing but still ends with the character there.
    s.walker->TeleportToNav(s.row[0], nullptr);
    // Now 0.1 from the second face and 0.9 from the third. The walker was just put on the first
    // face, so ending on the second can only come from the replayed command.
    mark->transform()->SetPosition({1.1f, 0.0f, 0.0f});
    GameStart::FASTFORWARD = true;
    const auto replayed =
        s.walker->StartCoroutine(s.walker->PlayAnimationAndTeleport(bow, mark->transform(), true));
    EXPECT_FALSE(replayed->IsRunning());
    EXPECT_EQ(s.locomotion->currentFace(), s.row[1]);
}

namespace {

// Adds the input service, whose state the wave switches off and on, and keeps the routine's handle
// so that tests can follow it after the call.
struct WavingWalker : AnimatedWalker {
    InputService* input = nullptr;
    engine::AnimationClip* wave = testkit::MakeClip("Wave", 0.25f, false);
    std::shared_ptr<engine::RoutineHandle> routine;

    WavingWalker() {
        input = scene.world.Spawn<InputService>("Input");
        scene.world.Step();
    }
    // Runs the routine's first part immediately, so the wave flag is set and input is held before
    // the next world step.
    void StartWave() { routine = walker->StartCoroutine(walker->StopInputAndPlayAnimation(wave)); }
};

}  // namespace

TEST(AIWalkerCharacter, TheWaveHoldsInputUntilTheWalkerHasStoppedWaitedAndPlayedItsClip) {
    WavingWalker s;
    s.walker->NavigateTo(s.row[2]);
    // Five frames leave the walker between the first and second faces, so there is a step in
    // progress for the wave to wait for.
    s.scene.world.Step(5);
    s.StartWave();
    EXPECT_TRUE(s.walker->playingWave);
    EXPECT_FALSE(s.input->GetInputState());
    EXPECT_EQ(s.locomotion->GetDestination(), s.row[1]);  // the step in progress is finished, no more

    int frame = 0;
    // Minus one means not seen yet. Each mark keeps the first frame that fits, and a clip that
    // never starts stays at minus one and fails the bound below.
    int stoodStill = -1;
    int clipStarted = -1;
    while (s.routine->IsRunning() && frame < 300) {
        s.scene.world.Step();
        ++frame;
        if (stoodStill < 0 && !s.locomotion->isMoving()) stoodStill = frame;
        if (clipStarted < 0 && s.InState("Custom")) clipStarted = frame;
        // The frame that ends the routine also clears the flag and gives input back, so the hold
        // is checked only while it still runs.
        if (s.routine->IsRunning()) {
            EXPECT_TRUE(s.walker->playingWave) << frame;
            EXPECT_FALSE(s.input->GetInputState()) << frame;
        }
    }
    ASSERT_GT(stoodStill, 0);
    // Half a second is 30 frames, less one because the frame of standing still may itself count.
    // If the walker stops on frame 10, the clip may not show before frame 39.
    EXPECT_GE(clipStarted, stoodStill + 29);  // half a second after standing still
    // A quarter of a second is 15 frames, again less one.
    EXPECT_GE(frame, clipStarted + 14);       // then the quarter-second clip
    EXPECT_EQ(s.locomotion->currentFace(), s.row[1]);
    EXPECT_FALSE(s.walker->playingWave);
    EXPECT_TRUE(s.input->GetInputState());
}

TEST(AIWalkerCharacter, InputComesBackWhenTheWaveCannotPlayToItsEnd) {
    // The three ways to cut the wave short: kneeling before it starts, kneeling while its clip
    // plays, and losing the walker altogether. In each of them input must return, or the player
    // would stay locked out.
    enum class Cut { KneelFirst, KneelDuringTheClip, WalkerDestroyed };
    for (const Cut cut : {Cut::KneelFirst, Cut::KneelDuringTheClip, Cut::WalkerDestroyed}) {
        SCOPED_TRACE(static_cast<int>(cut));
        WavingWalker s;
        if (cut == Cut::KneelFirst) s.walker->Kneel();
        s.StartWave();
        // The walker is standing here, so no time goes into finishing a step: 30 frames of waiting
        // and three of the clip.
        s.scene.world.Step(33);  // the half-second wait, and into the clip
        if (cut == Cut::KneelDuringTheClip) s.walker->Kneel();
        if (cut == Cut::WalkerDestroyed) engine::Object::Destroy(s.walker->gameObject());
        s.scene.world.Step(3);
        EXPECT_FALSE(s.routine->IsRunning());
        EXPECT_TRUE(s.input->GetInputState());
        // The flag belongs to the walker and cannot be read once that is destroyed. The handle and
        // the input service live apart from it and are checked in all three cases.
        if (cut != Cut::WalkerDestroyed) {
            EXPECT_FALSE(s.walker->playingWave);
        }
    }
}

TEST(AIWalkerCharacter, ScrubbingHoldsAClipUntilEnded) {
    AnimatedWalker s;
    engine::AnimationClip* first = testkit::MakeClip("ScrubA", 1.0f, true);
    engine::AnimationClip* second = testkit::MakeClip("ScrubB", 1.0f, true);
    // A walk is begun first so that the scrub has something to stop.
    s.walker->NavigateTo(s.row[2]);
    s.walker->StartScrubAnimation(first);
    AIScrubAnimationBehaviour* scrub = s.walker->scrubAnimBehaviour();
    EXPECT_EQ(scrub->status(), Status::Running);
    EXPECT_FALSE(s.locomotion->isMoving());  // stopped
    EXPECT_EQ(s.Override(), first);
    EXPECT_EQ(AnimatedWalker::Triggers(), (std::vector<std::string>{"scrubanim"}));

    // Switching swaps the clip and fires scrubanim a second time without ending the behaviour,
    // which explains the two entries before endscrub in the list below.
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
    // Still finished from the EndScrubAnimation above: a start that got through would have set it
    // to running.
    EXPECT_EQ(scrub->status(), Status::Finished);
    s.walker->EndScrubAnimation();
    EXPECT_TRUE(AnimatedWalker::Triggers().empty());
}

TEST(AIWalkerCharacter, AfterKneelingOnlyThePlinthRunsThoughTapsStillMoveTheLocomotion) {
    AnimatedWalker s;
    s.walker->Kneel();
    EXPECT_EQ(AnimatedWalker::Triggers(), (std::vector<std::string>{"plinthKneel"}));
    s.walker->EnableFaceDirection(true);
    // The walk command still reaches the locomotion, but its behaviour does not take over from the
    // plinth, nor does the face direction enabled just before.
    s.walker->NavigateTo(s.row[2]);
    EXPECT_TRUE(s.locomotion->isMoving());
    // The plinth is checked on each frame, so even a brief change of behaviour would fail. The sum
    // after the loop adds progress and path index, so a walker that has just entered a later step
    // with no progress yet still counts as moved.
    for (int frame = 0; frame < 30; ++frame) {
        s.scene.world.Step();
        EXPECT_EQ(s.walker->rootBehaviour()->currentBehaviour(), s.walker->plinthBehaviour());
    }
    // The walk itself went on underneath.
    EXPECT_GT(s.locomotion->currentStep()->progress + static_cast<float>(s.locomotion->pathIndex()), 0.0f);
}

TEST(AIWalkerCharacter, AnotherKindOfLocomotionIgnoresTheClipCommands) {
    WalkScene scene;
    // Built by hand because MakeWalker supplies the walking locomotion, and this test needs a
    // different kind.
    engine::GameObject* object = scene.world.Create("Walker");
    auto* locomotion = object->AddComponent<testkit::TestLocomotion>();
    auto* walker = object->AddComponent<AIWalkerCharacter>();
    walker->baseCharLocomotion = locomotion;
    scene.Row(2);
    scene.world.Step();
    walker->Kneel();
    walker->StartScrubAnimation(nullptr);
    // The routine must end within StartCoroutine, as no world step follows. Although moveToIdle is
    // false, the behaviour is finished here, whereas on a walking locomotion under the replay flag
    // it stays running.
    const auto routine =
        walker->StartCoroutine(walker->PlayAnimation(testkit::MakeClip("Wave", 1, false), false));
    EXPECT_FALSE(routine->IsRunning());
    EXPECT_EQ(walker->playAnimBehaviour()->status(), Status::Finished);
    EXPECT_EQ(walker->plinthBehaviour()->status(), Status::Finished);
    EXPECT_EQ(walker->scrubAnimBehaviour()->status(), Status::Finished);
}
