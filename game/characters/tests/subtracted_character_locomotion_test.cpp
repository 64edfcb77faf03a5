// The walking locomotion: progress and its carry, queued paths, doors, broken links, the animator's
// flags, teleports, turning, placing and depth offsets, the start step, the editor drawing, and the
// navigation service's question whether a walker is on or moving onto a face.

#include "game/characters/subtracted_character_locomotion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_info.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/gizmo_recorder.h"
#include "game/characters/root_motion_notifier.h"
#include "game/devtools/debug_settings.h"
#include "game/devtools/editor_style.h"
#include "game/mechanisms/objects/door.h"
#include "game/world/nav/nav_graph_queries.h"
#include "testkit/game/test_locomotion.h"
#include "testkit/game/walking_scene.h"

using namespace walktest;
using navtest::ExpectNear;
using FaceType = NavFace::NavFaceType;
using StepType = LocoStep::LocoStepType;
using State = SubtractedCharacterLocomotion::State;

namespace {

/// Keeps the diagnostic texts it is given.
class TracedLocomotion : public SubtractedCharacterLocomotion {
  public:
    mutable std::vector<std::string> texts;
    void Log(std::string_view message, const engine::Object*) const override { texts.emplace_back(message); }
};

/// A row of five linked flat faces along +x and a walker standing on the first, its start step run.
struct RowScene {
    WalkScene scene;
    SubtractedCharacterLocomotion* walker = nullptr;
    std::vector<NavFace*> row;

    explicit RowScene(bool withAnimator = false, int faces = 5) {
        walker = scene.MakeWalker("Walker", {0, 0, 0}, withAnimator);
        row = scene.Row(faces);
        scene.Relink();
        scene.world.Step();
    }
    engine::Animator* animator() const { return walker->characterAnimator.Get(); }
    bool Bool(const char* name) const { return animator()->GetBool(name); }
    /// The trigger writes of the animator's write log, as "set name" or "reset name".
    std::vector<std::string> TriggerWrites() const {
        std::vector<std::string> out;
        for (const engine::AnimatorWrite& write : engine::Animator::WriteLog()) {
            if (write.kind == engine::AnimatorWriteKind::Trigger) out.push_back("set " + write.name);
            if (write.kind == engine::AnimatorWriteKind::ResetTrigger) out.push_back("reset " + write.name);
        }
        return out;
    }
};

/// The flags the locomotion last wrote, by animator parameter name.
std::vector<std::string> FlagsOn(const SubtractedCharacterLocomotion& walker) {
    const LocoStepAnimParams& p = walker.stepParams();
    const std::pair<const char*, bool> flags[] = {
        {"_cFlat", p.currentFlat}, {"_cStairs", p.currentStairs}, {"_cLadder", p.currentLadder},
        {"destFlat", p.destFlat},  {"destStairs", p.destStairs},  {"destLadder", p.destLadder},
        {"idle", p.idle},          {"upwards", p.upwards},        {"walk", walker.walkParams().walk}};
    std::vector<std::string> on;
    for (const auto& [name, value] : flags)
        if (value) on.emplace_back(name);
    return on;
}

/// The names of the animator's plays in the write log.
std::vector<std::string> Plays() {
    std::vector<std::string> out;
    for (const engine::AnimatorWrite& write : engine::Animator::WriteLog())
        if (write.kind == engine::AnimatorWriteKind::Play) out.push_back(write.name);
    return out;
}

}  // namespace

// ---- Progress --------------------------------------------------------------------------------------

TEST(WalkingLocomotion, AStepEndingInAFrameCarriesItsExcessIntoTheNext) {
    RowScene s;
    s.walker->moveSpeed = 2.0f;
    s.walker->QueuePath(WalkScene::Along({s.row[0], s.row[1], s.row[2]}));
    s.walker->currentStep()->SetProgress(0.9f);
    engine::Time::SetFrameTime(0.3f);
    s.scene.world.Step();
    EXPECT_EQ(s.walker->currentStep()->start.face, s.row[1]);
    EXPECT_EQ(s.walker->currentStep()->end.face, s.row[2]);
    EXPECT_NEAR(s.walker->currentStep()->progress, 0.5f, 1e-5f);
    EXPECT_EQ(s.walker->pathIndex(), 1);
}

TEST(WalkingLocomotion, AFrameLongerThanAStepEndsTheNextStepAtMost) {
    // 3 steps a second over the engine's longest frame: the carry would exceed a whole step.
    RowScene s;
    s.walker->moveSpeed = 4.0f;
    s.walker->QueuePath(WalkScene::Along(s.row));
    s.walker->currentStep()->SetProgress(0.9f);
    engine::Time::SetFrameTime(engine::Time::maximumDeltaTime());
    s.scene.world.Step();
    EXPECT_EQ(s.walker->pathIndex(), 1);
    EXPECT_FLOAT_EQ(s.walker->currentStep()->progress, 1.0f);
    // The next frame moves on from the end of that step, not from beyond it.
    s.scene.world.Step();
    EXPECT_EQ(s.walker->pathIndex(), 2);
    EXPECT_LE(s.walker->currentStep()->progress, 1.0f);
    ExpectNear(s.walker->currentStep()->GetCurrentWorldPosition(),
               s.walker->transform()->position() - Vector3::zero);
}

TEST(WalkingLocomotion, DoorHalvesAdvanceAtHalfRate) {
    WalkScene scene;
    SubtractedCharacterLocomotion* walker = scene.MakeWalker("Walker", {1, 0, 0});
    // Made before the faces, so the service caches it; its face comes after.
    engine::GameObject* doorObject = scene.world.Create("Door");
    auto* door = doorObject->AddComponent<Door>();
    std::vector<NavFace*> row = scene.Row(3);
    door->SetNavFace(row[1]);
    door->SetDoorFrontEdge(row[1]->GetEdgeClosestToDirection({-1, 0, 0}));
    scene.Relink();
    scene.world.Step();
    ASSERT_EQ(walker->currentFace(), row[1]);
    walker->moveSpeed = 2.0f;
    engine::Time::SetFrameTime(0.1f);

    // Leaving the door face: StartAtEdge, first half at half rate.
    walker->QueuePath(WalkScene::Along({row[1], row[2]}));
    ASSERT_EQ(walker->currentStep()->locoStepType, StepType::StartAtEdge);
    scene.world.Step();
    EXPECT_NEAR(walker->currentStep()->progress, 0.1f, 1e-5f);
    walker->currentStep()->SetProgress(0.6f);
    scene.world.Step();
    EXPECT_NEAR(walker->currentStep()->progress, 0.8f, 1e-5f);

    // Walking into it from its front: EndAtEdge, second half at half rate.
    walker->Teleport(row[0], Quaternion::identity);
    walker->QueuePath(WalkScene::Along({row[0], row[1]}));
    ASSERT_EQ(walker->currentStep()->locoStepType, StepType::EndAtEdge);
    scene.world.Step();
    EXPECT_NEAR(walker->currentStep()->progress, 0.2f, 1e-5f);
    walker->currentStep()->SetProgress(0.6f);
    scene.world.Step();
    EXPECT_NEAR(walker->currentStep()->progress, 0.7f, 1e-5f);
}

TEST(WalkingLocomotion, StepStatesSetTheSpeedAndWithoutAnAnimatorItStays) {
    RowScene animated(true);
    animated.walker->OnStartCurrentPathStepLocomotion(0.5f);
    EXPECT_FLOAT_EQ(animated.walker->moveSpeed, 2.0f);
    // A flat step state of 0.8 s starts with the walk.
    animated.walker->QueuePath(WalkScene::Along({animated.row[0], animated.row[1]}));
    animated.scene.world.Step();
    EXPECT_FLOAT_EQ(animated.walker->moveSpeed, 1.0f / testkit::CharacterAnimatorFixture::kFlatStepLength);
    // A state of no length is no speed.
    animated.walker->OnStartCurrentPathStepLocomotion(0.0f);
    EXPECT_FLOAT_EQ(animated.walker->moveSpeed, 1.0f / testkit::CharacterAnimatorFixture::kFlatStepLength);

    RowScene plain;
    plain.walker->moveSpeed = 3.0f;
    plain.walker->QueuePath(WalkScene::Along(plain.row));
    plain.scene.world.Step(10);
    EXPECT_FLOAT_EQ(plain.walker->moveSpeed, 3.0f);
}

TEST(WalkingLocomotion, IdleTimeCountsWhileStandingAndRestartsWhenAWalkEnds) {
    RowScene s;
    const float dt = engine::Time::deltaTime();
    s.scene.world.Step(10);
    EXPECT_NEAR(s.walker->timeInIdleState(), 11 * dt, 1e-4f);
    s.walker->moveSpeed = 1.0f / (3.5f * dt);
    s.walker->QueuePath(WalkScene::Along({s.row[0], s.row[1]}));
    s.scene.world.Step(3);
    EXPECT_NEAR(s.walker->timeInIdleState(), 11 * dt, 1e-4f);  // kept while walking
    s.scene.world.Step();                                      // arrives
    ASSERT_FALSE(s.walker->isMoving());
    EXPECT_FLOAT_EQ(s.walker->timeInIdleState(), 0.0f);
    s.scene.world.Step(2);
    EXPECT_NEAR(s.walker->timeInIdleState(), 2 * dt, 1e-4f);
}

// ---- Paths -----------------------------------------------------------------------------------------

TEST(WalkingLocomotion, TheFirstPathStartsInsideTheCallAndAnEmptyOneDoesNothing) {
    RowScene s;
    s.walker->QueuePath({});
    EXPECT_FALSE(s.walker->isMoving());
    EXPECT_EQ(s.walker->pathStepsRemaining(), 0);

    s.walker->QueuePath(WalkScene::Along(s.row));
    EXPECT_TRUE(s.walker->isMoving());
    EXPECT_EQ(s.walker->state(), State::ProceduralMovement);
    EXPECT_EQ(s.walker->currentStep()->start.face, s.row[0]);
    EXPECT_EQ(s.walker->currentStep()->end.face, s.row[1]);
    EXPECT_FLOAT_EQ(s.walker->currentStep()->progress, 0.0f);
    EXPECT_EQ(s.walker->pathStepsRemaining(), 4);
    EXPECT_EQ(s.walker->GetDestination(), s.row[4]);
    EXPECT_TRUE(s.walker->CurrentStepDestIsFace(s.row[1]));
    EXPECT_FALSE(s.walker->CurrentStepDestIsFace(s.row[2]));
}

TEST(WalkingLocomotion, AWalkArrivesAtTheEndOfItsPathAndStands) {
    RowScene s;
    s.walker->moveSpeed = 5.0f;
    s.walker->QueuePath(WalkScene::Along({s.row[0], s.row[1], s.row[2]}));
    s.scene.world.Step(40);
    EXPECT_FALSE(s.walker->isMoving());
    EXPECT_EQ(s.walker->currentFace(), s.row[2]);
    EXPECT_FLOAT_EQ(s.walker->currentStep()->progress, 1.0f);
    EXPECT_EQ(s.walker->GetDestination(), s.row[2]);
    ExpectNear(s.row[2]->worldPosition, s.walker->transform()->position());
    // Faced along +x, the way it walked.
    ExpectNear({1, 0, 0}, s.walker->transform()->forward());
}

TEST(WalkingLocomotion, APathQueuedWhileWalkingKeepsTheStepInProgress) {
    RowScene s(true);
    s.walker->QueuePath(WalkScene::Along({s.row[0], s.row[1], s.row[2]}));
    s.walker->currentStep()->SetProgress(0.3f);
    engine::Animator::SetWriteLogEnabled(true);
    engine::Animator::ClearWriteLog();

    // The new path starts where the current step ends.
    s.walker->QueuePath(WalkScene::Along({s.row[1], s.row[0]}));
    EXPECT_EQ(s.walker->currentStep()->end.face, s.row[1]);
    EXPECT_FLOAT_EQ(s.walker->currentStep()->progress, 0.3f);
    ASSERT_EQ(s.walker->currentPath().size(), 2u);
    EXPECT_EQ(s.walker->currentPath()[1].destinationEdge->navFace, s.row[0]);
    // (It resets the trigger "idle", which the test controller holds as a bool, so the animator ignores it.)
    // Before half-way the next step's flags wait for the half-way point.
    EXPECT_NE(s.walker->nextStep().end.face, s.row[0]);

    // Past half-way they are rewritten in the same call.
    s.walker->currentStep()->SetProgress(0.7f);
    s.walker->QueuePath(WalkScene::Along({s.row[1], s.row[2], s.row[3]}));
    EXPECT_EQ(s.walker->nextStep().start.face, s.row[1]);
    EXPECT_EQ(s.walker->nextStep().end.face, s.row[2]);
    EXPECT_TRUE(s.Bool("walk"));
    EXPECT_EQ(s.walker->GetDestination(), s.row[3]);
    engine::Animator::SetWriteLogEnabled(false);
}

TEST(WalkingLocomotion, PathBookkeeping) {
    RowScene s;
    s.walker->QueuePath(WalkScene::Along(s.row));  // four steps, walking the first
    EXPECT_TRUE(s.walker->FutureStepOriginIsFace(s.row[1]));
    EXPECT_FALSE(s.walker->FutureStepOriginIsFace(s.row[0]));

    s.walker->RemoveLastPathStep();
    EXPECT_EQ(s.walker->GetDestination(), s.row[3]);
    EXPECT_EQ(s.walker->pathStepsRemaining(), 3);
    s.walker->RemovePathStepsNotInProgress();
    EXPECT_EQ(s.walker->pathStepsRemaining(), 1);
    EXPECT_EQ(s.walker->GetDestination(), s.row[1]);
    // With one step left there is nothing to remove beyond it.
    s.walker->RemovePathStepsNotInProgress();
    EXPECT_EQ(s.walker->pathStepsRemaining(), 1);

    // The origin of the path's last step never counts, even while walking toward it.
    s.walker->ClearPath();
    EXPECT_EQ(s.walker->GetDestination(), s.walker->currentFace());
    s.walker->QueuePath(WalkScene::Along({s.row[1], s.row[2]}));
    EXPECT_FALSE(s.walker->FutureStepOriginIsFace(s.row[1]));
    s.walker->Teleport(s.row[0], Quaternion::identity);
    s.walker->QueuePath(WalkScene::Along({s.row[0], s.row[1], s.row[2]}));
    EXPECT_FALSE(s.walker->FutureStepOriginIsFace(s.row[1]));
    s.walker->RemoveLastPathStep();
    s.walker->RemoveLastPathStep();
    EXPECT_EQ(s.walker->pathStepsRemaining(), 0);
    s.walker->RemoveLastPathStep();  // nothing left: nothing happens
    EXPECT_EQ(s.walker->pathStepsRemaining(), 0);
}

TEST(WalkingLocomotion, StopJumpsAWalkerEarlyInAStepToItsEndFace) {
    // Stopping is ClearPath then ProgressPath: the step is set to its end, whatever its progress.
    RowScene s;
    s.walker->QueuePath(WalkScene::Along(s.row));
    s.walker->currentStep()->SetProgress(0.1f);
    s.walker->ClearPath();
    s.walker->ProgressPath();
    EXPECT_FALSE(s.walker->isMoving());
    EXPECT_FLOAT_EQ(s.walker->currentStep()->progress, 1.0f);
    EXPECT_EQ(s.walker->currentFace(), s.row[1]);
    s.scene.world.Step();
    ExpectNear(s.row[1]->worldPosition, s.walker->transform()->position());
}

// ---- Doors -----------------------------------------------------------------------------------------

namespace {

/// A walker on the first of four faces in a row; a door on the third, its front facing the walker
/// (or away from it).
struct DoorRow {
    WalkScene scene;
    SubtractedCharacterLocomotion* walker = nullptr;
    Door* door = nullptr;
    std::vector<NavFace*> row;

    explicit DoorRow(bool frontTowardWalker = true) {
        walker = scene.MakeWalker("Walker", {0, 0, 0});
        door = scene.world.Create("Door")->AddComponent<Door>();
        row = scene.Row(4);
        door->SetNavFace(row[2]);
        door->SetDoorFrontEdge(row[2]->GetEdgeClosestToDirection({frontTowardWalker ? -1.0f : 1.0f, 0, 0}));
        scene.Relink();
        scene.world.Step();
        walker->moveSpeed = 4.0f;
    }
};

}  // namespace

TEST(WalkingLocomotion, ADoorIsEnteredFromItsFrontOnly) {
    DoorRow s(false);
    s.walker->QueuePath(WalkScene::Along({s.row[0], s.row[1], s.row[2]}));
    s.walker->currentStep()->SetProgress(0.4f);
    // Refused on the step that would enter it; the step before keeps its progress.
    s.walker->ProgressPath();
    EXPECT_FALSE(s.walker->isMoving());
    EXPECT_EQ(s.walker->currentStep()->end.face, s.row[1]);
    EXPECT_FLOAT_EQ(s.walker->currentStep()->progress, 0.4f);
    EXPECT_EQ(s.walker->pathStepsRemaining(), 0);
}

TEST(WalkingLocomotion, APathThroughADoorIsCutAtTheDoorsFarEdge) {
    DoorRow s;
    s.walker->QueuePath(WalkScene::Along(s.row));  // through the door and beyond
    s.scene.world.Step(60);
    EXPECT_FALSE(s.walker->isMoving());
    const LocoStep& step = *s.walker->currentStep();
    EXPECT_EQ(step.locoStepType, StepType::EndAtEdge);
    EXPECT_EQ(step.end.face, s.row[2]);
    EXPECT_EQ(step.end.edge, s.row[2]->GetEdgeClosestToDirection({1, 0, 0}));
    EXPECT_FLOAT_EQ(step.progress, 1.0f);
    ExpectNear({2.5f, 0, 0}, s.walker->transform()->position());
    EXPECT_FALSE(s.walker->FutureStepDestinationIsDoor());
}

TEST(WalkingLocomotion, DoorQueriesAndLeavingADoorFromItsFarSide) {
    DoorRow s;
    s.walker->QueuePath(WalkScene::Along({s.row[0], s.row[1], s.row[2]}));
    EXPECT_TRUE(s.walker->FutureStepDestinationIsDoor());
    s.walker->ClearPath();
    EXPECT_FALSE(s.walker->FutureStepDestinationIsDoor());

    s.walker->TeleportToEdge(s.row[2], s.row[2]->GetEdgeClosestToDirection({1, 0, 0}), nullptr);
    s.walker->QueuePath(WalkScene::Along({s.row[2], s.row[3]}));
    const LocoStep& step = *s.walker->currentStep();
    EXPECT_EQ(step.locoStepType, StepType::StartAtEdge);
    EXPECT_EQ(step.start.edge, s.row[2]->GetEdgeClosestToDirection({-1, 0, 0}));
    EXPECT_EQ(step.end.face, s.row[3]);
}

// ---- Breaking --------------------------------------------------------------------------------------

TEST(WalkingLocomotion, ALinkLostInAStepsFirstHalfBreaksTheWalk) {
    RowScene s(true);
    s.walker->QueuePath(WalkScene::Along({s.row[0], s.row[1], s.row[2]}));
    s.scene.world.Step();
    ASSERT_TRUE(s.walker->currentStep()->inFirstHalf());
    engine::Animator::SetWriteLogEnabled(true);
    engine::Animator::ClearWriteLog();
    WalkScene::Move(s.row[1], {1, 0, 5});
    s.scene.Relink();
    s.scene.world.Step();

    EXPECT_EQ(s.walker->state(), State::Idle);
    EXPECT_EQ(s.walker->pathStepsRemaining(), 0);
    EXPECT_FLOAT_EQ(s.walker->currentStep()->progress, 0.0f);
    EXPECT_EQ(s.walker->currentStep()->start.face, s.row[0]);
    EXPECT_EQ(s.walker->currentStep()->end.face, s.row[0]);
    // The stopped flags of the face it left (the idle state's entry clears the animator's copies).
    EXPECT_EQ(FlagsOn(*s.walker), (std::vector<std::string>{"_cFlat", "destFlat", "idle", "upwards"}));
    const std::vector<std::string> triggers = s.TriggerWrites();
    EXPECT_NE(std::find(triggers.begin(), triggers.end(), "set reset"), triggers.end());
    ExpectNear(s.row[0]->worldPosition, s.walker->transform()->position());
    engine::Animator::SetWriteLogEnabled(false);
}

TEST(WalkingLocomotion, ALinkLostInTheSecondHalfOrUnderAStartAtEdgeStepDoesNotBreak) {
    DoorRow s;
    s.walker->QueuePath(WalkScene::Along({s.row[0], s.row[1]}));
    s.walker->currentStep()->SetProgress(0.6f);
    WalkScene::Move(s.row[1], {1, 0, 5});
    s.scene.Relink();
    s.scene.world.Step();
    EXPECT_TRUE(s.walker->isMoving());

    s.walker->TeleportToEdge(s.row[2], s.row[2]->GetEdgeClosestToDirection({1, 0, 0}), nullptr);
    s.walker->QueuePath(WalkScene::Along({s.row[2], s.row[3]}));
    WalkScene::Move(s.row[3], {3, 0, 5});
    s.scene.Relink();
    s.scene.world.Step();
    EXPECT_TRUE(s.walker->isMoving());
    EXPECT_GT(s.walker->currentStep()->progress, 0.0f);
}

// ---- Animator parameters ---------------------------------------------------------------------------

TEST(WalkingLocomotion, AnimatorFlagsOfStepsAndStops) {
    enum class Do { Walk, BreakAtOnce, Arrive };
    struct Case {
        const char* name;
        FaceType to;
        Do action;
        std::vector<std::string> trueFlags;
    };
    const Case cases[] = {
        {"flat to stairs up", FaceType::Stairs, Do::Walk, {"_cFlat", "destStairs", "upwards"}},
        {"flat to flat", FaceType::Flat, Do::Walk, {"_cFlat", "destFlat", "upwards", "walk"}},
        // Broken at once (the stairs lie apart, unlinked): the stop reads the face it started from.
        {"stop before half-way",
         FaceType::Stairs,
         Do::BreakAtOnce,
         {"_cFlat", "destFlat", "idle", "upwards"}},
        {"stop past half-way", FaceType::Stairs, Do::Arrive, {"_cStairs", "destStairs", "idle", "upwards"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WalkScene scene;
        SubtractedCharacterLocomotion* walker = scene.MakeWalker("Walker", {0, 0, 0}, true);
        NavFace* from = scene.Flat({0, 0, 0});
        // Stairs whose low edge meets the flat face's +x edge, climbing +x.
        const float x = c.action == Do::BreakAtOnce ? 5.0f : 1.0f;
        NavFace* to = c.to == FaceType::Stairs
                          ? scene.Add(FaceType::Stairs, {x, 0.5f, 0}, navtest::FacingLeft())
                          : scene.Flat({x, 0, 0});
        scene.Relink();
        scene.world.Step();
        walker->QueuePath(WalkScene::Along({from, to}));
        if (c.action == Do::Arrive) walker->currentStep()->SetProgress(0.999f);
        if (c.action != Do::Walk) scene.world.Step();
        std::vector<std::string> expected = c.trueFlags;
        std::sort(expected.begin(), expected.end());
        std::vector<std::string> on = FlagsOn(*walker);
        std::sort(on.begin(), on.end());
        EXPECT_EQ(on, expected);
        if (c.action == Do::Walk) {
            // Written through to the animator.
            for (const std::string& flag : c.trueFlags)
                EXPECT_TRUE(walker->characterAnimator->GetBool(flag)) << flag;
        }
    }
}

TEST(WalkingLocomotion, TheNextStepsFlagsAreWrittenAtTheHalfWayPoint) {
    // Flat, flat, then stairs: at the first step's half-way point the flags are the stairs step's.
    WalkScene scene;
    SubtractedCharacterLocomotion* walker = scene.MakeWalker("Walker", {0, 0, 0});
    NavFace* a = scene.Flat({0, 0, 0});
    NavFace* b = scene.Flat({1, 0, 0});
    NavFace* stairs = scene.Add(FaceType::Stairs, {2, 0.5f, 0}, navtest::FacingLeft());
    scene.Relink();
    scene.world.Step();
    walker->moveSpeed = 0.1f / engine::Time::deltaTime();
    walker->QueuePath(WalkScene::Along({a, b, stairs}));
    EXPECT_EQ(FlagsOn(*walker), (std::vector<std::string>{"_cFlat", "destFlat", "walk"}));
    walker->currentStep()->SetProgress(0.45f);
    scene.world.Step();
    ASSERT_FALSE(walker->currentStep()->inFirstHalf());
    EXPECT_EQ(walker->nextStep().end.face, stairs);
    EXPECT_EQ(FlagsOn(*walker), (std::vector<std::string>{"_cFlat", "destStairs"}));

    // On the last step the next step is the stop on the stairs.
    walker->ProgressPath();
    walker->currentStep()->SetProgress(0.45f);
    scene.world.Step();
    EXPECT_EQ(FlagsOn(*walker), (std::vector<std::string>{"_cStairs", "destStairs", "idle"}));
    EXPECT_FLOAT_EQ(walker->nextStep().progress, 1.0f);
}

TEST(WalkingLocomotion, AStepBegunWhileMovingForcesTheRunningStateToItsEnd) {
    RowScene s(true);
    s.walker->QueuePath(WalkScene::Along({s.row[0], s.row[1], s.row[2]}));
    s.scene.world.Step();
    engine::Animator* animator = s.animator();
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("FlatStep"));
    s.walker->currentStep()->SetProgress(0.999f);
    s.scene.world.Step();
    ASSERT_EQ(s.walker->pathIndex(), 1);
    // The step state was played at its end in this frame's update and has left (it is 0.8 s long and
    // was entered one frame ago); the controller passes through idle into the next step's state.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    s.scene.world.Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("FlatStep"));
    EXPECT_LT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f);
}

TEST(WalkingLocomotion, GoingUpComparesTheFacesRiseWithTheEdgesRise) {
    WalkScene scene;
    SubtractedCharacterLocomotion* animated = scene.MakeWalker("Animated", {0, 0, 0}, true);
    SubtractedCharacterLocomotion* plain = scene.MakeWalker("Plain", {0, 0, 0});
    NavFace* flat = scene.Flat({0, 0, 0});
    NavFace* stairs = scene.Add(FaceType::Stairs, {1, 0.5f, 0}, navtest::FacingLeft());
    const AStarPathfinder::PathStep up = WalkScene::Between(flat, stairs);
    EXPECT_TRUE(animated->GoingUp(up.originEdge, up.destinationEdge));
    EXPECT_FALSE(animated->GoingUp(up.destinationEdge, up.originEdge));
    EXPECT_FALSE(plain->GoingUp(up.originEdge, up.destinationEdge));
    EXPECT_FALSE(animated->GoingUp(nullptr, up.destinationEdge));
}

// ---- Teleports -------------------------------------------------------------------------------------

TEST(WalkingLocomotion, TeleportsStandTheCharacterOnTheFace) {
    WalkScene scene;
    SubtractedCharacterLocomotion* walker = scene.MakeWalker("Walker", {0, 0, 0}, true);
    NavFace* flat = scene.Flat({0, 0, 0});
    NavFace* stairs = scene.Add(FaceType::Stairs, {3, 0.5f, 0}, navtest::FacingLeft());
    NavFace* ladder = scene.Add(FaceType::Ladder, {6, 0.5f, 0}, navtest::FacingLeft());
    engine::Transform* facing = scene.world.Create("Facing")->transform();
    facing->SetRotation(Quaternion::Euler(0, 90, 0));  // +x
    scene.Relink();
    scene.world.Step();
    engine::Animator::SetWriteLogEnabled(true);

    walker->Teleport(nullptr, facing);
    walker->Teleport(static_cast<NavFace*>(nullptr), Quaternion::identity);
    walker->TeleportToEdge(nullptr, nullptr, facing);
    EXPECT_EQ(walker->currentFace(), flat);

    // The edge closest to the transform's forward starts the step; the character faces it.
    walker->Teleport(flat, facing);
    EXPECT_EQ(walker->currentStep()->start.edge, flat->GetEdgeClosestToDirection({1, 0, 0}));
    ExpectNear({0, 0, 0}, walker->transform()->position());
    ExpectNear({1, 0, 0}, walker->transform()->forward());
    // Without a transform, the face's first edge.
    walker->Teleport(flat, static_cast<engine::Transform*>(nullptr));
    EXPECT_EQ(walker->currentStep()->start.edge, flat->Edge(0));
    // The rotation's forward.
    walker->Teleport(flat, Quaternion::Euler(0, 180, 0));
    EXPECT_EQ(walker->currentStep()->start.edge, flat->GetEdgeClosestToDirection({0, 0, -1}));
    EXPECT_EQ(walker->pathStepsRemaining(), 0);

    struct Idle {
        NavFace* face;
        const char* state;
    };
    for (const Idle& c : {Idle{stairs, "StairsUpIdle"}, Idle{ladder, "LadderUpIdle"}, Idle{flat, "Idle"}}) {
        engine::Animator::ClearWriteLog();
        walker->Teleport(c.face, facing);
        EXPECT_EQ(Plays(), (std::vector<std::string>{c.state}));
        ExpectNear(c.face->worldPosition, walker->transform()->position());
        EXPECT_EQ(walker->currentFace(), c.face);
    }
    engine::Animator::SetWriteLogEnabled(false);

    NavEdge* edge = flat->GetEdgeClosestToDirection({0, 0, 1});
    walker->TeleportToEdge(flat, edge, facing);
    EXPECT_EQ(walker->currentStep()->locoStepType, StepType::StartAtEdge);
    ExpectNear(edge->worldPosition, walker->transform()->position());
    // Turned along its step into the face, not along the transform.
    ExpectNear({0, 0, -1}, walker->transform()->forward());
}

TEST(WalkingLocomotion, TeleportsLeaveTheStateAsItWas) {
    RowScene s;
    s.walker->QueuePath(WalkScene::Along(s.row));
    s.walker->Teleport(s.row[3], Quaternion::identity);
    EXPECT_EQ(s.walker->state(), State::ProceduralMovement);
    EXPECT_EQ(s.walker->pathStepsRemaining(), 0);
    // The next frame's link check finds no link within the one face: the walk stops there.
    s.scene.world.Step(80);
    EXPECT_FALSE(s.walker->isMoving());
    EXPECT_EQ(s.walker->currentFace(), s.row[3]);
}

TEST(WalkingLocomotion, AFaceWithoutEdgesTakesTheCharacterToItsCentreUnturned) {
    WalkScene scene;
    SubtractedCharacterLocomotion* walker = scene.MakeWalker("Walker", {5, 0, 5});
    auto bare = std::make_unique<NavFace>(Vector3{5, 0, 5}, Quaternion::identity, false, false);
    scene.world.Step();
    walker->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
    const Quaternion before = walker->transform()->rotation();
    walker->Teleport(bare.get(), Quaternion::identity);
    walker->Teleport(bare.get(), walker->transform());
    walker->Teleport(bare.get(), static_cast<engine::Transform*>(nullptr));
    walker->TeleportToEdge(bare.get(), nullptr, nullptr);
    EXPECT_EQ(walker->currentFace(), bare.get());
    ExpectNear({5, 0, 5}, walker->transform()->position());
    EXPECT_TRUE(walker->transform()->rotation() == before);
    scene.world.Step();
    ExpectNear({5, 0, 5}, walker->transform()->position());
}

// ---- Turning and placing ---------------------------------------------------------------------------

TEST(WalkingLocomotion, TurningRunsAtTheFaceRotateSpeed) {
    RowScene s;
    // Standing facing +z; a step along +x turns it by at most 6 rad/s.
    s.walker->moveSpeed = 0.0f;
    s.walker->QueuePath(WalkScene::Along({s.row[0], s.row[1]}));
    s.scene.world.Step();
    const float turned = Vector3::Angle({0, 0, 1}, s.walker->faceDirection()) * 3.14159265f / 180.0f;
    EXPECT_NEAR(turned, 6.0f * engine::Time::deltaTime(), 1e-3f);
    s.scene.world.Step(60);
    ExpectNear({1, 0, 0}, s.walker->transform()->forward());
}

TEST(WalkingLocomotion, AnExternalTargetIsKeptAndTurnsWithItsFace) {
    RowScene s;
    s.walker->SetFaceDirection({1, 0, 0});
    s.scene.world.Step(60);
    ExpectNear({1, 0, 0}, s.walker->transform()->forward());

    // A mechanism turns the face a quarter about its up: the target turns with it.
    WalkScene::Move(s.row[0], s.row[0]->worldPosition, Quaternion::Euler(0, 90, 0));
    s.scene.world.Step(60);
    ExpectNear({0, 0, -1}, s.walker->transform()->forward());
    WalkScene::Move(s.row[0], s.row[0]->worldPosition, Quaternion::identity);
    s.scene.world.Step(60);

    // A teleport turns it; standing, it turns back toward the target it kept.
    s.walker->Teleport(s.row[1], Quaternion::Euler(0, 180, 0));
    ExpectNear({0, 0, -1}, s.walker->transform()->forward());
    s.scene.world.Step(60);
    ExpectNear({1, 0, 0}, s.walker->transform()->forward());

    // Ignored while moving.
    s.walker->QueuePath(WalkScene::Along({s.row[1], s.row[2]}));
    s.walker->SetFaceDirection({0, 0, 1});
    EXPECT_FALSE(s.walker->targetFaceDirection() == (Vector3{0, 0, 1}));
}

TEST(WalkingLocomotion, FacingStraightAlongTheUpKeepsTheCurrentForward) {
    RowScene s;
    s.walker->SetFaceDirection({0, 1, 0});
    const Vector3 before = s.walker->transform()->forward();
    s.scene.world.Step(5);
    // Projected on the face's plane the target vanishes: the walker keeps its heading.
    ExpectNear(before, s.walker->transform()->forward());
}

TEST(WalkingLocomotion, GoingDownOntoALadderTheFacingFlipsAtOnce) {
    // A ladder hanging below the floor's +x edge, the walker climbing down it.
    WalkScene scene;
    SubtractedCharacterLocomotion* walker = scene.MakeWalker("Walker", {0, 0, 0}, true);
    NavFace* floor = scene.Flat({0, 0, 0});
    NavFace* ladder = scene.Add(FaceType::Ladder, {0.5f, -0.5f, 0}, navtest::FacingLeft());
    scene.world.Step();
    walker->moveSpeed = 0.0f;
    const AStarPathfinder::PathStep down{floor->GetEdgeClosestToDirection({1, 0, 0}),
                                         ladder->GetEdgeClosestToDirection({0, 1, 0})};
    ASSERT_FALSE(walker->GoingUp(down.originEdge, down.destinationEdge));
    walker->QueuePath({down});
    walker->currentStep()->SetProgress(0.2f);
    bool snap = false;
    const Vector3 first = walker->GetStepAnimForwardsDirection(*walker->currentStep(), snap);
    EXPECT_TRUE(snap);
    // Back to the ladder: the step's own direction (+x) negated.
    ExpectNear({-1, 0, 0}, first);
    // And once more in the next frame.
    walker->GetStepAnimForwardsDirection(*walker->currentStep(), snap);
    EXPECT_TRUE(snap);
    walker->ClearPath();
    walker->ProgressPath();
    walker->GetStepAnimForwardsDirection(*walker->currentStep(), snap);
    EXPECT_TRUE(snap);  // the flag of the frame before
    walker->GetStepAnimForwardsDirection(*walker->currentStep(), snap);
    EXPECT_FALSE(snap);
}

// ---- Depth offsets ---------------------------------------------------------------------------------

TEST(WalkingLocomotion, DepthOffsetsAtRestAndOnAStep) {
    WalkScene scene;
    SubtractedCharacterLocomotion* walker = scene.MakeWalker("Walker", {0, 0, 0});
    NavFace* a = scene.Flat({0, 0, 0});
    NavFace* b = scene.Flat({1, 0, 0});
    a->hasManualDepthOffset = b->hasManualDepthOffset = true;
    scene.Relink();
    scene.world.Step();
    const Vector3 forward = scene.camera->transform()->forward();

    struct Case {
        float a, b, progress;
        float expected;
    };
    // b > a: a up to half-way, b after. Otherwise b as soon as the step has begun.
    const Case cases[] = {{-0.2f, 0.1f, 0.0f, -0.2f}, {-0.2f, 0.1f, 0.5f, -0.2f},  {-0.2f, 0.1f, 0.6f, 0.1f},
                          {0.1f, -0.2f, 0.0f, 0.1f},  {0.1f, -0.2f, 0.01f, -0.2f}, {0.1f, 0.1f, 0.3f, 0.1f}};
    LocoStep step;
    for (const Case& c : cases) {
        a->manualDepthOffset = c.a;
        b->manualDepthOffset = c.b;
        step.SetStep(a, nullptr, b, nullptr, c.progress, 0.5f);
        ExpectNear(forward * c.expected, walker->GetDepthOffsetForStep(step));
    }

    a->manualDepthOffset = -0.3f;
    walker->UpdateCharacterPosition();
    ExpectNear(a->worldPosition + forward * -0.3f, walker->transform()->position());
    walker->disableDepthOffset = true;
    walker->UpdateCharacterPosition();
    ExpectNear(a->worldPosition, walker->transform()->position());
    // A step's offset ignores the switch.
    step.SetStep(a, nullptr, b, nullptr, 0.0f, 0.5f);
    ExpectNear(forward * -0.3f, walker->GetDepthOffsetForStep(step));
}

// ---- Start step, animation set, drawing, texts -----------------------------------------------------

TEST(WalkingLocomotion, TheStartStepStandsOnTheNearestFaceAndHearsTheStepStates) {
    WalkScene scene;
    SubtractedCharacterLocomotion* walker =
        scene.MakeWalker("Walker", {1.2f, 0, 0.3f}, true, Quaternion::Euler(0, -90, 0));
    std::vector<NavFace*> row = scene.Row(3);
    scene.world.Step();
    EXPECT_EQ(walker->currentFace(), row[1]);
    ExpectNear(row[1]->worldPosition, walker->transform()->position());
    EXPECT_EQ(walker->currentStep()->start.edge, row[1]->GetEdgeClosestToDirection({-1, 0, 0}));
    ExpectNear({-1, 0, 0}, walker->transform()->forward());
    engine::Animator* animator = walker->characterAnimator.Get();
    EXPECT_TRUE(RootMotionNotifier::HasStartDelegate(animator));

    engine::Object::DestroyImmediate(walker);
    EXPECT_FALSE(RootMotionNotifier::HasStartDelegate(animator));
}

TEST(WalkingLocomotion, SetAnimationSetPutsTheOverrideOnTheAnimator) {
    RowScene s(true);
    s.walker->SetAnimationSet(s.scene.anims.overrides);
    EXPECT_EQ(s.animator()->runtimeAnimatorController(), s.scene.anims.overrides);
    const engine::TypeInfo* type = engine::TypeRegistry::Find("SubtractedCharacterLocomotion");
    ASSERT_NE(type, nullptr);
    EXPECT_NE(type->FindMethod("SetAnimationSet"), nullptr);
}

TEST(WalkingLocomotion, TheEditorDrawingShowsTheRemainingStepsAndTheFacingArc) {
    RowScene s;
    s.walker->QueuePath(WalkScene::Along({s.row[0], s.row[1], s.row[2], s.row[3]}));
    s.walker->currentStep()->SetProgress(0.999f);
    s.scene.world.Step();  // on the second step
    ASSERT_EQ(s.walker->pathIndex(), 1);
    engine::GizmoRecorder::Clear();
    s.walker->OnDrawGizmos();
    const auto& lines = engine::GizmoRecorder::lines();
    ASSERT_GE(lines.size(), 2u);
    ExpectNear(s.row[1]->worldPosition, lines[0].from);
    ExpectNear(s.row[2]->worldPosition, lines[0].to);
    ExpectNear(s.row[2]->worldPosition, lines[1].from);
    ExpectNear(s.row[3]->worldPosition, lines[1].to);
    // The rest is the arc, all of it 0.85 from the character.
    for (std::size_t i = 2; i < lines.size(); ++i) {
        EXPECT_NEAR(Vector3::Distance(lines[i].from, s.walker->transform()->position()), 0.85f, 1e-3f);
        EXPECT_TRUE(lines[i].colour == EditorStyle::Colour::BlueLink);
    }
    EXPECT_TRUE(lines[0].colour == EditorStyle::Colour::BlueLink);
    EXPECT_GT(lines.size(), 3u);
}

TEST(WalkingLocomotion, DiagnosticTextsOnlyWithTheLocomotionSwitch) {
    for (const bool on : {false, true}) {
        WalkScene scene;
        DebugSettings::SetCharShowLocomotionDebug(on);
        engine::GameObject* object = scene.world.Create("Walker");
        auto* walker = object->AddComponent<TracedLocomotion>();
        std::vector<NavFace*> row = scene.Row(3);
        scene.Relink();
        scene.world.Step();
        walker->QueuePath(WalkScene::Along(row));
        scene.world.Step(5);
        EXPECT_EQ(walker->texts.empty(), !on) << on;
        DebugSettings::SetCharShowLocomotionDebug(false);
    }
}

// ---- On or moving onto a face ----------------------------------------------------------------------

TEST(WalkingLocomotion, CharacterOnOrMovingOntoNavFace) {
    enum class Kind { Walker, Other };
    enum class Where {
        StandingOn,
        CurrentStepEndsThere,
        NextStepStartsThere,
        LastStepStartsThere,
        Elsewhere
    };
    struct Case {
        Kind kind;
        Where where;
        bool expected;
    };
    const Case cases[] = {
        {Kind::Walker, Where::StandingOn, true},           {Kind::Walker, Where::CurrentStepEndsThere, true},
        {Kind::Walker, Where::NextStepStartsThere, true},  {Kind::Walker, Where::LastStepStartsThere, false},
        {Kind::Walker, Where::Elsewhere, false},           {Kind::Other, Where::StandingOn, false},
        {Kind::Other, Where::CurrentStepEndsThere, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.where) + 10 * static_cast<int>(c.kind));
        WalkScene scene;
        SubtractedCharacterLocomotion* walker = nullptr;
        testkit::TestLocomotion* other = nullptr;
        if (c.kind == Kind::Walker)
            walker = scene.MakeWalker("Walker", {0, 0, 0});
        else
            other = scene.world.Spawn<testkit::TestLocomotion>("Other");
        std::vector<NavFace*> row = scene.Row(5);
        scene.Relink();
        scene.world.Step();
        NavFace* face = row[2];
        switch (c.where) {
            case Where::StandingOn:
                if (walker) walker->Teleport(face, Quaternion::identity);
                if (other) other->Place(face, face, 0.0f, false);
                break;
            case Where::CurrentStepEndsThere:
                if (walker) {
                    walker->Teleport(row[1], Quaternion::identity);
                    walker->QueuePath(WalkScene::Along({row[1], row[2], row[3]}));
                }
                if (other) other->Place(row[1], face, 0.7f, true);
                break;
            // Hand-made paths whose steps do not join, so that the next step's origin (row 2) is not
            // the current step's destination (row 1).
            case Where::NextStepStartsThere:
                walker->QueuePath({WalkScene::Between(row[0], row[1]), WalkScene::Between(row[2], row[3]),
                                   WalkScene::Between(row[3], row[4])});
                break;
            case Where::LastStepStartsThere:
                walker->QueuePath({WalkScene::Between(row[0], row[1]), WalkScene::Between(row[2], row[3])});
                break;
            case Where::Elsewhere:
                walker->QueuePath(WalkScene::Along({row[0], row[1]}));
                break;
        }
        EXPECT_EQ(NavGraphQueries::CharacterOnOrMovingOntoNavFace(*scene.service, face), c.expected);
        EXPECT_EQ(scene.service->CharacterOnOrMovingOntoNavFace(face), c.expected);
    }
}
