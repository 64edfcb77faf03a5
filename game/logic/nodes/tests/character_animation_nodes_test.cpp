// The character animation nodes: waiting for a character's animation routine or not, and the instant
// kinds in play and in replay, with a missing target failing the node with one line.

#include "game/logic/nodes/character_animation_nodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/core/routine.h"
#include "game/characters/ai_character.h"
#include "game/flow/boot/game_start.h"
#include "game/foundation/services/register_services_types.h"
#include "game/logic/nodes/register_nodes_types.h"
#include "game/logic/save_service.h"
#include "testkit/animation_fixture.h"
#include "testkit/game/walking_scene.h"

namespace {

using namespace GameLogic;
using engine::Vector3;
using Status = TaskNode::Status;

/// A character whose animation routines last `frames` frames and say which form ran.
class AnimatedCharacter : public AICharacter {
  public:
    // Counts the yields before the end: with 2 the routine suspends twice and sets routineEnded on
    // its third step.
    int frames = 2;
    std::vector<std::string> played;
    bool routineEnded = false;

    // The entry is recorded in the call itself, before the routine takes a step, so played shows
    // what was requested even if the routine is never run to its end.
    engine::Routine PlayAnimation(engine::AnimationClip* anim, bool idle) override {
        played.push_back(anim->name + (idle ? " to idle" : ""));
        return Frames();
    }
    engine::Routine PlayAnimationAndTeleport(engine::AnimationClip* anim, engine::Transform* to,
                                             bool) override {
        // The destination's object name goes into the entry, so a test can check both the form
        // chosen and the place passed, as in "Wave then Ledge".
        played.push_back(anim->name + " then " + to->gameObject()->name);
        return Frames();
    }

  private:
    // A coroutine of its own, so that the two overrides stay plain functions and record their call
    // at once rather than on the first resume.
    engine::Routine Frames() {
        for (int i = 0; i < frames; ++i) co_yield nullptr;
        routineEnded = true;
    }
};

// A walking scene with one animated character and a one-second clip. Types are registered before
// nodes are added, and the save service is there because starting a node outside a replay
// publishes to it.
struct AnimationNodeScene : walktest::WalkScene {
    AnimatedCharacter* character = nullptr;
    engine::AnimationClip* wave = nullptr;

    AnimationNodeScene() {
        RegisterServicesTypes();
        RegisterNodesTypes();
        world.Spawn<SaveService>("Save Service");
        character = world.Create("Veyla")->AddComponent<AnimatedCharacter>();
        wave = testkit::MakeClip("Wave", 1.0f, false);
    }
    // The flag is static and outlives the scene, so leaving it set would make the next test run in
    // replay.
    ~AnimationNodeScene() { GameStart::FASTFORWARD = false; }

    template <class T>
    T* Node(const char* name = "Node") {
        return world.Create(name)->AddComponent<T>();
    }
    // Gives a node with both character and clip set; the tests then change the waiting, teleport
    // or clip fields they are about.
    PlayCharacterAnimation* Play() {
        auto* play = Node<PlayCharacterAnimation>();
        play->targetCharacter = engine::Ref<AICharacter>(character);
        play->clip = engine::Ref<engine::AnimationClip>(wave);
        return play;
    }
};

// Runs one node three times: waiting, not waiting, and in replay. The list of played animations is
// checked at the end, so it covers all three starts in order.
TEST(PlayCharacterAnimation, WaitsForTheRoutineUnlessToldOrReplaying) {
    AnimationNodeScene s;
    PlayCharacterAnimation* play = s.Play();
    play->BeginExecute();
    EXPECT_EQ(play->status, Status::Running);
    // The bound of four frames keeps a routine that never ends from hanging the test. Inside the
    // loop the node has to be Running for as long as the character's routine is.
    for (int frame = 0; frame < 4 && !s.character->routineEnded; ++frame) {
        EXPECT_EQ(play->status, Status::Running);
        s.world.Step(1);
    }
    ASSERT_TRUE(s.character->routineEnded);
    EXPECT_EQ(play->status, Status::Finish);

    // Cleared so that the check below can only be met by the second run's routine.
    s.character->routineEnded = false;
    play->waitForComplete = false;
    play->BeginExecute();
    EXPECT_EQ(play->status, Status::Finish);
    for (int frame = 0; frame < 4; ++frame) s.world.Step(1);
    EXPECT_TRUE(s.character->routineEnded);  // the routine runs on after the node

    // Waiting is switched back on, so the immediate Finish below can come only from the replay
    // flag and not from waitForComplete.
    play->waitForComplete = true;
    play->teleportAfterAnimation = true;
    play->teleportLocation = engine::Ref<engine::Transform>(s.world.Create("Ledge")->transform());
    GameStart::FASTFORWARD = true;
    play->BeginExecute();
    EXPECT_EQ(play->status, Status::Finish);
    // The replay still asks the character for the teleport form, although the node does not wait
    // for it.
    EXPECT_EQ(s.character->played,
              (std::vector<std::string>{"Wave to idle", "Wave to idle", "Wave then Ledge"}));
}

// Runs the same steps in both modes with a new scene each time. The results are equal except for
// the kill node, whose effect on the animator is expected in play alone.
TEST(CharacterAnimationNodes, InstantKindsInPlayAndReplay) {
    for (const bool replay : {false, true}) {
        SCOPED_TRACE(replay ? "replay" : "play");
        AnimationNodeScene s;
        engine::Animator* animator = s.anims.SpawnAnimator(s.world, "Body", s.character->gameObject());
        s.world.Step(1);
        // Set before any node starts, because BeginExecute is where the choice between the normal
        // and the replay form shows.
        GameStart::FASTFORWARD = replay;

        auto* trigger = s.Node<AnimationTriggerNode>();
        trigger->animator = engine::Ref<engine::Animator>(animator);
        trigger->triggerToPlay = "plinthKneel";
        trigger->BeginExecute();
        EXPECT_EQ(trigger->status, Status::Finish);
        s.world.Step(2);
        // The trigger has to reach the animator in replay too, and the kill check below needs the
        // kneel as its starting state.
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Kneel"));

        auto* kill = s.Node<KillCharacterAnimation>();
        kill->targetCharacter = engine::Ref<AICharacter>(s.character);
        kill->BeginExecute();
        EXPECT_EQ(kill->status, Status::Finish);
        // Two frames give the animator time to leave the state; the node itself was already
        // finished within its start.
        s.world.Step(2);
        // Ended, the kneel leaves for Idle at its exit time; the replay form leaves the animator alone.
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).IsName("Kneel"), replay);

        auto* player = s.world.Create("Door")->AddComponent<engine::Animation>();
        auto* setDefault = s.Node<SetDefaultAnimationClip>();
        setDefault->animationComponent = engine::Ref<engine::Animation>(player);
        setDefault->animationClip = engine::Ref<engine::AnimationClip>(s.wave);
        setDefault->BeginExecute();
        EXPECT_EQ(setDefault->status, Status::Finish);
        // The clip is compared by pointer, so an equal copy would not pass.
        EXPECT_EQ(player->clip(), s.wave);

        auto* depth = s.Node<MoveInDepth>();
        depth->target = engine::Ref<engine::Transform>(s.world.Create("Block")->transform());
        // Depth 2 towards the camera takes (1, 1, 1) to (-1, 3, -1): each unit of depth adds (-1,
        // +1, -1). The opposite mode then starts from that place and has to undo it exactly.
        depth->target->SetPosition({1, 1, 1});
        depth->depth = 2;
        depth->mode = MoveInDepth::Mode::TowardsCamera;
        depth->BeginExecute();
        EXPECT_EQ(depth->target->position(), (Vector3{-1, 3, -1}));
        depth->mode = MoveInDepth::Mode::AwayFromCamera;
        depth->BeginExecute();
        EXPECT_EQ(depth->target->position(), (Vector3{1, 1, 1}));
    }
}

// Five nodes have no target at all, and a sixth has a character that lacks an animator. All must
// end in Error rather than stay Running.
TEST(CharacterAnimationNodes, AMissingTargetFailsTheNodeWithOneLine) {
    AnimationNodeScene s;
    std::vector<TaskNode*> nodes = {s.Node<PlayCharacterAnimation>(), s.Node<AnimationTriggerNode>(),
                                    s.Node<KillCharacterAnimation>(), s.Node<SetDefaultAnimationClip>(),
                                    s.Node<MoveInDepth>()};
    // This one passes the character check and fails one step later, since no animator is spawned
    // under the character in this scene.
    auto* animatorless = s.Node<KillCharacterAnimation>();
    animatorless->targetCharacter = engine::Ref<AICharacter>(s.character);
    nodes.push_back(animatorless);
    // One allowance for the shared part of the message covers the lines of all the nodes.
    s.world.log().AllowError("set on the node");
    for (TaskNode* node : nodes) {
        node->BeginExecute();
        EXPECT_EQ(node->status, Status::Error) << node->info();
    }
    // Comparing the total with the node count, six here, catches a node that fails silently as
    // well as one that logs twice.
    EXPECT_EQ(s.world.log().Count(engine::LogLevel::Error, "Sequencer"), static_cast<int>(nodes.size()));
}

TEST(CharacterAnimationNodes, InfoTexts) {
    AnimationNodeScene s;
    PlayCharacterAnimation* play = s.Play();
    EXPECT_EQ(play->info(), "Character Animation\nWave");
    // An empty clip reference has to give the text "NULL" rather than be read for its name.
    play->clip = {};
    EXPECT_EQ(play->info(), "Character Animation\nNULL");
    auto* trigger = s.Node<AnimationTriggerNode>();
    trigger->triggerToPlay = "custom";
    EXPECT_EQ(trigger->info(), "Trigger custom");
    EXPECT_EQ(s.Node<KillCharacterAnimation>()->info(), "Stop Character Animation");
    EXPECT_EQ(s.Node<SetDefaultAnimationClip>()->info(), "SetDefaultClip");
    // This kind shows the name of its scene object, so the node is created under a name other than
    // the default.
    EXPECT_EQ(s.Node<MoveInDepth>("Sink")->info(), "Sink");
}

}  // namespace
