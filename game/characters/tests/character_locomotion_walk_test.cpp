// The stepped locomotion walking: procedural flat steps, animator-driven stairs and ladder steps and
// their step states' notices, breaking and doors, the animator's flags, turning, teleports, the start
// step and the developer drawing.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/gizmo_recorder.h"
#include "game/characters/ai_child_character.h"
#include "game/characters/ai_wolf_character.h"
#include "game/characters/character_locomotion.h"
#include "game/characters/character_locomotion_util.h"
#include "game/characters/root_motion_notifier.h"
#include "game/devtools/debug_settings.h"
#include "game/mechanisms/objects/door.h"
#include "testkit/animation_fixture.h"
#include "testkit/game/door_scene.h"
#include "testkit/game/walking_scene.h"

using namespace walktest;
using navtest::ExpectNear;
using FaceType = NavFace::NavFaceType;
using StepType = LocoStep::LocoStepType;
using State = CharacterLocomotion::State;

namespace {

constexpr float kFrame = 0.05f;

/// A stepped locomotion at the position, crossing every link type, with an animator on a child object
/// running the character controller (its flat and stairs step states carry the notifier).
CharacterLocomotion* MakeStepper(WalkScene& scene, const std::string& name, Vector3 position,
                                 bool withAnimator = true, bool wolf = false) {
    engine::GameObject* object = scene.world.Create(name);
    object->transform()->SetPosition(position);
    auto* loco = object->AddComponent<CharacterLocomotion>();
    loco->navPermissions = 15;
    if (withAnimator)
        loco->characterAnimator =
            engine::Ref<engine::Animator>(scene.anims.SpawnAnimator(scene.world, name + " Body", object));
    if (wolf) {
        auto* character = object->AddComponent<AIWolfCharacter>();
        character->useNavInput = false;
        character->baseCharLocomotion = engine::Ref<BaseCharacterLocomotion>(loco);
    }
    return loco;
}

/// The plays of the animator's write log, as "name@time".
std::vector<std::string> Plays() {
    std::vector<std::string> out;
    for (const engine::AnimatorWrite& write : engine::Animator::WriteLog())
        if (write.kind == engine::AnimatorWriteKind::Play)
            out.push_back(write.name + "@" + std::to_string(static_cast<int>(write.value)));
    return out;
}

/// Steps until the locomotion stands still (at most `limit` frames); the frames it took.
int StepUntilIdle(WalkScene& scene, const CharacterLocomotion& loco, int limit = 1000) {
    int frames = 0;
    while (loco.isMoving() && frames < limit) {
        scene.world.Step();
        ++frames;
    }
    return frames;
}

/// A flat face and stairs climbing +x from its +x edge, then a flat landing, or a ladder in place of
/// the stairs.
struct ClimbScene {
    WalkScene scene;
    CharacterLocomotion* loco = nullptr;
    NavFace* flat = nullptr;
    NavFace* climb = nullptr;
    NavFace* before = nullptr;

    /// With `walkIntoStairs` the walk state goes on into the stairs step state at its end when the
    /// stairs are next, rather than through the idle state (whose entry clears the step flags).
    explicit ClimbScene(FaceType climbType = FaceType::Stairs, bool wolf = false,
                        bool walkIntoStairs = false) {
        engine::Time::SetFrameTime(kFrame);
        if (walkIntoStairs) {
            for (engine::AnimatorState& state : scene.anims.controller->layers[0].states) {
                if (state.name != "FlatStep") continue;
                std::vector<engine::AnimatorStateTransition> first;
                testkit::AddTransition(first, "StairsUpStep",
                                       {{"destStairs", engine::AnimatorConditionMode::If, 0.0f}}, 1.0f);
                state.transitions.insert(state.transitions.begin(), first.begin(), first.end());
            }
            scene.anims.controller->Rebuild();
        }
        loco = MakeStepper(scene, "Stepper", {-1, 0, 0}, true, wolf);
        before = scene.Flat({-1, 0, 0});
        flat = scene.Flat({0, 0, 0});
        // A ladder stands on the flat face's +x edge; stairs climb from it.
        climb = scene.Add(climbType, {climbType == FaceType::Ladder ? 0.5f : 1.0f, 0.5f, 0},
                          navtest::FacingLeft());
        scene.Relink();
        scene.world.Step();
        engine::Animator::SetWriteLogEnabled(true);
        engine::Animator::ClearWriteLog();
    }
    ~ClimbScene() { engine::Animator::SetWriteLogEnabled(false); }
    const LocoStep& step() const { return *loco->currentStep(); }
    bool Bool(const char* name) const { return loco->characterAnimator->GetBool(name); }
};

}  // namespace

// ---- Flat steps ------------------------------------------------------------------------------------

TEST(SteppedLocomotion, ThreeFlatStepsAtTheDefaultSpeedTakeTenSeconds) {
    WalkScene scene;
    engine::Time::SetFrameTime(1.0f / 6.0f);  // 0.05 of a step a frame
    CharacterLocomotion* loco = MakeStepper(scene, "Stepper", {0, 0, 0});
    std::vector<NavFace*> row = scene.Row(4);
    scene.Relink();
    scene.world.Step();
    ASSERT_FLOAT_EQ(loco->LinearMoveSpeed, 0.3f);
    loco->QueuePath(WalkScene::Along(row));
    EXPECT_EQ(loco->state(), State::ProceduralMovement);
    // The walk state (0.8 s, with the notifier) ends and restarts several times per step: its ends
    // end no procedural step.
    const int frames = StepUntilIdle(scene, *loco);
    EXPECT_NEAR(frames, 60, 1);
    EXPECT_EQ(loco->currentFace(), row[3]);
    ExpectNear(loco->transform()->position(), row[3]->worldPosition);
}

TEST(SteppedLocomotion, AFrameCarryingAFlatStepPastItsEndDropsTheExcess) {
    WalkScene scene;
    engine::Time::SetFrameTime(kFrame);
    CharacterLocomotion* loco = MakeStepper(scene, "Stepper", {0, 0, 0});
    std::vector<NavFace*> row = scene.Row(3);
    scene.Relink();
    scene.world.Step();
    loco->LinearMoveSpeed = 4.0f;  // 0.2 a frame
    loco->QueuePath(WalkScene::Along(row));
    loco->currentStep()->SetProgress(0.9f);
    scene.world.Step();
    EXPECT_EQ(loco->pathIndex(), 1);
    EXPECT_EQ(loco->currentStep()->start.face, row[1]);
    EXPECT_FLOAT_EQ(loco->currentStep()->progress, 0.0f);
    ExpectNear(loco->transform()->position(), row[1]->worldPosition);
    scene.world.Step();
    EXPECT_NEAR(loco->currentStep()->progress, 0.2f, 1e-5f);
    // Placed on the step with the step's depth offset.
    ExpectNear(loco->transform()->position(),
               loco->currentStep()->GetCurrentWorldPosition() +
                   CharacterLocomotionUtil::GetDepthOffsetForStep(*loco->currentStep()));
}

// Standing, the face's own offset (unless disabled); walking, the step's, which the switch leaves alone.
TEST(SteppedLocomotion, DepthOffsetsStandingAndWalking) {
    WalkScene scene;
    engine::Time::SetFrameTime(kFrame);
    CharacterLocomotion* loco = MakeStepper(scene, "Stepper", {0, 0, 0});
    std::vector<NavFace*> row = scene.Row(2);
    row[0]->hasManualDepthOffset = row[1]->hasManualDepthOffset = true;
    row[0]->manualDepthOffset = -0.3f;
    row[1]->manualDepthOffset = -0.1f;
    scene.Relink();
    scene.world.Step();
    const Vector3 forward = scene.camera->transform()->forward();
    ExpectNear(loco->transform()->position(), row[0]->worldPosition + forward * -0.3f);
    loco->disableDepthOffset = true;
    scene.world.Step();
    ExpectNear(loco->transform()->position(), row[0]->worldPosition);
    loco->LinearMoveSpeed = 1.0f;
    loco->QueuePath(WalkScene::Along(row));
    scene.world.Step();
    // Between the two faces, the nearer face's offset.
    ExpectNear(loco->transform()->position(),
               loco->currentStep()->GetCurrentWorldPosition() + forward * -0.3f);
}

// ---- Stairs and ladders ------------------------------------------------------------------------------

TEST(SteppedLocomotion, AStepOntoStairsFollowsItsStepStateUntilTheAnimatorLeavesIt) {
    ClimbScene s;
    s.loco->Teleport(s.flat, static_cast<engine::Transform*>(nullptr));
    // Both the queue and the step's start force the idle state to its end.
    s.loco->QueuePath(WalkScene::Along({s.flat, s.climb}));
    EXPECT_EQ(s.loco->state(), State::MecanimMovement);
    EXPECT_TRUE(s.loco->isMoving());
    EXPECT_FALSE(s.Bool("walk"));
    EXPECT_TRUE(s.Bool("upwards"));
    EXPECT_EQ(Plays(), (std::vector<std::string>{"Idle@1", "Idle@1"}));

    s.scene.world.Step();  // the stairs step state begins
    EXPECT_EQ(s.loco->state(), State::MecanimMovement);
    // Its progress is the state's, unclamped, and its progress never ends it.
    s.loco->SetRootMotionStateProgress(0.25f);
    ExpectNear(s.loco->transform()->position(),
               s.flat->worldPosition + CharacterLocomotionUtil::GetDepthOffsetForStep(s.step()));
    s.loco->SetRootMotionStateProgress(1.2f);
    EXPECT_FLOAT_EQ(s.step().progress, 1.2f);
    EXPECT_EQ(s.loco->state(), State::MecanimMovement);
    EXPECT_EQ(s.loco->currentFace(), s.climb);
    ExpectNear(s.loco->transform()->position(), s.climb->worldPosition +
                                                    CharacterLocomotion::GetRootOffset(s.step(), true) +
                                                    CharacterLocomotionUtil::GetDepthOffsetForStep(s.step()));
    s.scene.world.Step(2);
    EXPECT_LT(s.step().progress, 1.0f);  // the animator's own time again

    // The state lasts 0.6 s (1.2 s at speed 2); its end is the step's end, and the path's.
    const int frames = StepUntilIdle(s.scene, *s.loco);
    EXPECT_NEAR(frames + 3, 0.6f / kFrame + 1.0f, 1.0f);
    EXPECT_EQ(s.loco->state(), State::Idle);
    EXPECT_EQ(s.loco->currentFace(), s.climb);
    EXPECT_FLOAT_EQ(s.step().progress, 1.0f);
}

TEST(SteppedLocomotion, StairsAndLaddersAreAnimatorDrivenExceptForAWolf) {
    struct Case {
        FaceType type;
        bool wolf;
        State expected;
        bool walk;
    };
    const Case cases[] = {
        {FaceType::Stairs, false, State::MecanimMovement, false},
        {FaceType::Ladder, false, State::MecanimMovement, false},
        {FaceType::Stairs, true, State::ProceduralMovement, true},
        {FaceType::Ladder, true, State::ProceduralMovement, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type == FaceType::Stairs ? "stairs" : "ladder") +
                     (c.wolf ? ", wolf" : ""));
        ClimbScene s(c.type, c.wolf);
        s.loco->Teleport(s.flat, static_cast<engine::Transform*>(nullptr));
        s.loco->QueuePath(WalkScene::Along({s.flat, s.climb}));
        EXPECT_EQ(s.loco->state(), c.expected);
        EXPECT_EQ(s.Bool("walk"), c.walk);
        if (c.wolf) {
            // Climbs at its linear speed and arrives by its progress.
            s.loco->LinearMoveSpeed = 2.0f;
            EXPECT_EQ(StepUntilIdle(s.scene, *s.loco), 10);
            EXPECT_EQ(s.loco->currentFace(), s.climb);
        }
    }
}

// The walk state still playing as a stairs step begins is forced to its end; its end notice belongs to
// the flat step and must not end the stairs step.
TEST(SteppedLocomotion, TheEndOfAForcedStepStateSkipsNoStep) {
    ClimbScene s(FaceType::Stairs, false, true);
    s.loco->LinearMoveSpeed = 2.0f;  // the flat step takes 0.5 s, inside the 0.8 s walk state
    s.loco->QueuePath(WalkScene::Along({s.before, s.flat, s.climb}));
    ASSERT_EQ(s.loco->state(), State::ProceduralMovement);
    s.scene.world.Step(10);
    ASSERT_EQ(s.loco->pathIndex(), 1);
    EXPECT_EQ(s.loco->state(), State::MecanimMovement);
    s.scene.world.Step(3);  // the walk state leaves, the stairs step state begins
    EXPECT_EQ(s.loco->state(), State::MecanimMovement);
    EXPECT_EQ(s.loco->pathIndex(), 1);
    EXPECT_EQ(s.step().end.face, s.climb);
    EXPECT_GT(s.step().progress, 0.0f);
    StepUntilIdle(s.scene, *s.loco);
    EXPECT_EQ(s.loco->currentFace(), s.climb);
    EXPECT_FLOAT_EQ(s.step().progress, 1.0f);
}

// ---- Checks and doors ----------------------------------------------------------------------------------

TEST(SteppedLocomotion, OnlyNormalStepsBreakAndADoorFaceIsLeftTowardItsOriginEdge) {
    WalkScene scene;
    engine::Time::SetFrameTime(kFrame);
    CharacterLocomotion* loco = MakeStepper(scene, "Stepper", {0, 0, 0});
    auto* door = scene.world.Create("Door")->AddComponent<Door>();
    // Three faces standing apart: no link joins them, so every Normal step breaks at once.
    NavFace* a = scene.Flat({0, 0, 0});
    NavFace* doorFace = scene.Flat({0, 0, 3});
    NavFace* b = scene.Flat({0, 0, 6});
    door->SetNavFace(doorFace);
    const AStarPathfinder::PathStep in = WalkScene::Between(a, doorFace);
    door->SetDoorFrontEdge(in.destinationEdge);
    scene.Relink();
    scene.world.Step();

    loco->QueuePath(WalkScene::Along({a, b}));
    scene.world.Step();
    EXPECT_EQ(loco->state(), State::Idle);  // broken
    EXPECT_EQ(loco->currentFace(), a);

    loco->QueuePath({in});
    ASSERT_EQ(loco->currentStep()->locoStepType, StepType::EndAtEdge);
    scene.world.Step();
    EXPECT_EQ(loco->state(), State::ProceduralMovement);

    loco->Teleport(doorFace, static_cast<engine::Transform*>(nullptr));
    const AStarPathfinder::PathStep out = WalkScene::Between(doorFace, b);
    loco->QueuePath({out});
    const LocoStep& step = *loco->currentStep();
    EXPECT_EQ(step.locoStepType, StepType::StartAtEdge);
    EXPECT_EQ(step.start.edge, out.originEdge->GetOppositeEdge());
    EXPECT_EQ(step.end.edge, out.originEdge);
    EXPECT_EQ(step.end.face, b);
    scene.world.Step();
    EXPECT_EQ(loco->state(), State::ProceduralMovement);
}

TEST(SteppedLocomotion, ADoorNotEnteredByItsFrontStopsWithoutForcingTheState) {
    WalkScene scene;
    engine::Time::SetFrameTime(kFrame);
    CharacterLocomotion* loco = MakeStepper(scene, "Stepper", {0, 0, 0});
    auto* door = scene.world.Create("Door")->AddComponent<Door>();
    std::vector<NavFace*> row = scene.Row(3);
    door->SetNavFace(row[2]);
    door->SetDoorFrontEdge(row[2]->GetEdgeClosestToDirection({1, 0, 0}));  // its back to the row
    scene.Relink();
    scene.world.Step();
    loco->LinearMoveSpeed = 4.0f;
    loco->QueuePath(WalkScene::Along(row));
    engine::Animator::SetWriteLogEnabled(true);
    engine::Animator::ClearWriteLog();
    loco->currentStep()->SetProgress(0.9f);
    scene.world.Step();
    EXPECT_EQ(loco->state(), State::Idle);
    EXPECT_EQ(loco->currentFace(), row[1]);
    EXPECT_FLOAT_EQ(loco->currentStep()->progress, 1.0f);  // as the procedural step left it
    EXPECT_TRUE(Plays().empty());
    EXPECT_FALSE(loco->characterAnimator->GetBool("walk"));
    engine::Animator::SetWriteLogEnabled(false);
}

// ---- Parameters and paths -------------------------------------------------------------------------------

TEST(SteppedLocomotion, WalkIsOnlySetByTheNextStepAndTheEndOfAPathForcesAProceduralState) {
    ClimbScene s;
    s.loco->LinearMoveSpeed = 2.0f;
    // Flat, then stairs: past the flat step's half-way point the stairs are next, yet walk stays on.
    s.loco->QueuePath(WalkScene::Along({s.before, s.flat, s.climb}));
    s.scene.world.Step(6);
    ASSERT_FALSE(s.step().inFirstHalf());
    EXPECT_EQ(s.loco->nextStep().end.face, s.climb);
    EXPECT_TRUE(s.loco->stepParams().destStairs);
    EXPECT_TRUE(s.Bool("walk"));
    s.loco->ClearPath();

    // A flat walk ends: the state forced to its end, then walk off, the stop flags, Idle.
    s.loco->Teleport(s.before, static_cast<engine::Transform*>(nullptr));
    s.loco->QueuePath(WalkScene::Along({s.before, s.flat}));
    engine::Animator::ClearWriteLog();
    StepUntilIdle(s.scene, *s.loco);
    const std::vector<std::string> plays = Plays();
    ASSERT_FALSE(plays.empty());
    EXPECT_EQ(plays.back().substr(plays.back().size() - 2), "@1");
    EXPECT_FALSE(s.Bool("walk"));
    EXPECT_TRUE(s.loco->stepParams().idle);
    EXPECT_TRUE(s.loco->stepParams().destFlat);
    EXPECT_TRUE(s.loco->stepParams().currentFlat);
    EXPECT_EQ(s.loco->pathStepsRemaining(), 0);
    EXPECT_EQ(s.loco->GetDestination(), s.flat);
}

TEST(SteppedLocomotion, UpwardsComesFromTheFacesHeights) {
    for (const bool up : {true, false}) {
        SCOPED_TRACE(up ? "climbing" : "descending");
        ClimbScene s;
        s.loco->Teleport(up ? s.flat : s.climb, static_cast<engine::Transform*>(nullptr));
        s.loco->QueuePath(up ? WalkScene::Along({s.flat, s.climb}) : WalkScene::Along({s.climb, s.flat}));
        EXPECT_EQ(s.Bool("upwards"), up);
    }
}

TEST(SteppedLocomotion, APathQueuedWhileWalkingReplacesTheStepsAfterTheCurrentOne) {
    WalkScene scene;
    engine::Time::SetFrameTime(kFrame);
    CharacterLocomotion* loco = MakeStepper(scene, "Stepper", {0, 0, 0});
    std::vector<NavFace*> row = scene.Row(4);
    scene.Relink();
    scene.world.Step();
    loco->QueuePath(WalkScene::Along(row));
    loco->currentStep()->SetProgress(0.7f);
    loco->QueuePath(WalkScene::Along({row[1], row[0]}));
    EXPECT_EQ(loco->currentPath().size(), 2u);
    EXPECT_EQ(loco->pathIndex(), 0);
    EXPECT_EQ(loco->GetDestination(), row[0]);
    // Past the half-way point, the animator heard of the new next step at once.
    EXPECT_EQ(loco->nextStep().end.face, row[0]);
    EXPECT_GE(loco->currentPath().capacity(), CharacterLocomotion::kPathCapacity);
}

// ---- Turning and teleports ----------------------------------------------------------------------------

TEST(SteppedLocomotion, AStandingCharacterTurnsTowardAGivenDirectionAndOtherwiseAlongItsStep) {
    WalkScene scene;
    engine::Time::SetFrameTime(kFrame);
    CharacterLocomotion* told = MakeStepper(scene, "Told", {0, 0, 0});
    CharacterLocomotion* left = MakeStepper(scene, "Left", {0, 0, 3});
    NavFace* a = scene.Flat({0, 0, 0});
    NavFace* b = scene.Flat({0, 0, 3});
    engine::Transform* facing = scene.world.Create("Facing")->transform();
    facing->SetRotation(Quaternion::Euler(0, 90, 0));  // +x
    scene.Relink();
    scene.world.Step();
    told->Teleport(a, facing);
    left->Teleport(b, facing);
    scene.world.Step();
    ExpectNear(told->transform()->forward(), {1, 0, 0});
    ExpectNear(left->transform()->forward(), {1, 0, 0});

    // Told to face -z every frame: it turns at 6 radians a second, 0.3 a frame.
    for (int frame = 1; frame <= 3; ++frame) {
        told->SetFaceDirection({0, 0, -1});
        scene.world.Step();
        const float turned =
            std::acos(std::clamp(Vector3::Dot(told->transform()->forward(), {1, 0, 0}), -1.0f, 1.0f));
        EXPECT_NEAR(turned, 0.3f * static_cast<float>(frame), 1e-3f);
    }
    EXPECT_FALSE(told->useFaceDirection());
    scene.world.Step(10);
    ExpectNear(told->transform()->forward(), {0, 0, -1});

    // Never told: it faces along its step, also at once after a teleport that turns it.
    facing->SetRotation(Quaternion::Euler(0, -90, 0));  // -x
    left->Teleport(b, facing);
    ExpectNear(left->transform()->forward(), {-1, 0, 0});
    scene.world.Step();
    ExpectNear(left->transform()->forward(), {-1, 0, 0});
}

TEST(SteppedLocomotion, TeleportsEmptyThePathKeepTheStateAndPlayNothing) {
    WalkScene scene;
    engine::Time::SetFrameTime(kFrame);
    CharacterLocomotion* loco = MakeStepper(scene, "Stepper", {0, 0, 0});
    std::vector<NavFace*> row = scene.Row(3);
    NavFace* far = scene.Flat({0, 0, 5});
    engine::Transform* facing = scene.world.Create("Facing")->transform();
    facing->SetRotation(Quaternion::Euler(0, 180, 0));  // -z
    scene.Relink();
    scene.world.Step();
    engine::Animator::SetWriteLogEnabled(true);
    loco->QueuePath(WalkScene::Along(row));
    engine::Animator::ClearWriteLog();

    loco->Teleport(nullptr, facing);
    loco->TeleportToEdge(nullptr, nullptr, facing);
    EXPECT_EQ(loco->pathStepsRemaining(), 2);

    loco->Teleport(far, facing);
    EXPECT_EQ(loco->pathStepsRemaining(), 0);
    EXPECT_EQ(loco->state(), State::ProceduralMovement);
    EXPECT_EQ(loco->currentStep()->start.edge, far->GetEdgeClosestToDirection({0, 0, -1}));
    ExpectNear(loco->transform()->position(), far->worldPosition);

    NavEdge* entry = far->GetEdgeClosestToDirection({1, 0, 0});
    loco->TeleportToEdge(far, entry, facing);
    EXPECT_EQ(loco->currentStep()->locoStepType, StepType::StartAtEdge);
    EXPECT_EQ(loco->currentStep()->start.edge, entry);
    EXPECT_EQ(loco->currentStep()->end.edge, far->GetEdgeClosestToDirection({0, 0, -1}));
    ExpectNear(loco->transform()->position(), entry->worldPosition);
    // Without a facing transform the far edge is the face's first.
    loco->TeleportToEdge(far, entry, nullptr);
    EXPECT_EQ(loco->currentStep()->end.edge, far->Edge(0));
    // A rotation faces the edge along its forward, as a facing transform would.
    loco->Teleport(far, Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(loco->currentStep()->start.edge, entry);
    EXPECT_TRUE(Plays().empty());
    engine::Animator::SetWriteLogEnabled(false);
}

// ---- Start and destruction -----------------------------------------------------------------------------

TEST(SteppedLocomotion, TheStartStepStandsOnTheNearestFaceAndHearsTheAnimatorUntilDestroyed) {
    WalkScene scene;
    CharacterLocomotion* loco = MakeStepper(scene, "Stepper", {1.2f, 0, 0.1f});
    std::vector<NavFace*> row = scene.Row(3);
    scene.Relink();
    scene.world.Step();
    EXPECT_EQ(loco->currentFace(), row[1]);
    EXPECT_EQ(loco->currentStep()->start.edge, row[1]->Edge(0));
    engine::Animator* animator = loco->characterAnimator.Get();
    EXPECT_TRUE(RootMotionNotifier::HasStartDelegate(animator));
    EXPECT_TRUE(RootMotionNotifier::HasEndDelegate(animator));
    engine::Object::DestroyImmediate(loco);
    EXPECT_FALSE(RootMotionNotifier::HasStartDelegate(animator));
    EXPECT_FALSE(RootMotionNotifier::HasEndDelegate(animator));
}

TEST(SteppedLocomotion, WithoutAnAnimatorItSaysSoOnceAndStaysIdle) {
    WalkScene scene;
    scene.world.log().ExpectError("CharacterLocomotion on Stepper has no characterAnimator");
    CharacterLocomotion* loco = MakeStepper(scene, "Stepper", {0, 0, 0}, false);
    std::vector<NavFace*> row = scene.Row(3);
    scene.Relink();
    scene.world.Step();
    EXPECT_EQ(loco->currentFace(), row[0]);
    loco->QueuePath(WalkScene::Along(row));
    scene.world.Step(5);
    EXPECT_EQ(loco->state(), State::Idle);
    EXPECT_EQ(loco->currentFace(), row[0]);
    EXPECT_EQ(scene.world.log().Count(engine::LogLevel::Error), 1);
}

// ---- Developer drawing ---------------------------------------------------------------------------------

// The kinds' switches are off in every build: with every face marker on, nothing is drawn.
TEST(SteppedLocomotion, TheDeveloperDrawingIsOffWithTheCharacterKindsSwitch) {
    WalkScene scene;
    CharacterLocomotion* mother = MakeStepper(scene, "Mother", {0, 0, 0});
    CharacterLocomotion* child = MakeStepper(scene, "Child", {1, 0, 0});
    auto* childCharacter = child->gameObject()->AddComponent<AIChildCharacter>();
    childCharacter->useNavInput = false;
    childCharacter->baseCharLocomotion = engine::Ref<BaseCharacterLocomotion>(child);
    std::vector<NavFace*> row = scene.Row(3);
    scene.Relink();
    scene.world.Step();
    mother->QueuePath(WalkScene::Along(row));
    DebugSettings::SetCharShowCurrentFace(true);
    DebugSettings::SetCharShowNextFace(true);
    DebugSettings::SetCharShowDestinationFace(true);
    engine::GizmoRecorder::Clear();
    mother->OnDrawGizmos();
    child->OnDrawGizmos();
    EXPECT_TRUE(engine::GizmoRecorder::spheres().empty());
    EXPECT_TRUE(engine::GizmoRecorder::lines().empty());
    DebugSettings::SetCharShowCurrentFace(false);
    DebugSettings::SetCharShowNextFace(false);
    DebugSettings::SetCharShowDestinationFace(false);
}

// ---- Doors under the replay flag -------------------------------------------------------------------------

// A replayed door exit moves the character with Teleport(face, rotation): it lands on the exit face,
// facing from the link's edge into it.
TEST(SteppedLocomotion, AReplayedDoorExitPutsTheCharacterOnTheExitFace) {
    doortest::DoorScene scene;
    Door* exit = scene.MakeDoor("Exit");
    auto* walker = scene.MakeWalker<doortest::ScriptedWalker, CharacterLocomotion>("Walker");
    auto* loco = static_cast<CharacterLocomotion*>(walker->baseCharLocomotion.Get());
    testkit::CharacterAnimatorFixture anims;
    loco->characterAnimator =
        engine::Ref<engine::Animator>(anims.SpawnAnimator(scene.world, "Walker Body", walker->gameObject()));
    NavFace* exitFace = scene.Flat({0, 0, 0});
    NavFace* out = scene.Flat({-1, 0, 0});
    exit->SetNavFace(exitFace);
    scene.world.Step();
    scene.Relink();
    {
        doortest::FastForward replay;
        exit->TeleportHereAndExit(walker);
    }
    EXPECT_EQ(loco->currentFace(), out);
    ExpectNear(walker->transform()->position(), out->worldPosition);
    EXPECT_EQ(loco->currentStep()->start.edge, out->GetEdgeClosestToDirection({-1, 0, 0}));
    scene.world.Step();
    EXPECT_EQ(loco->currentFace(), out);
    ExpectNear(walker->transform()->forward(), {-1, 0, 0});
}
