// The wolf-scared character: which wolves count as chasing (a few steps away, blockers no shelter),
// the face it runs to (straight away, then a side, never back), and the run itself under the walk
// command, back to chilling once no wolf is near.

#include "game/characters/ai_wolf_scared_character.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/characters/ai_wolf_character.h"
#include "game/characters/character_locomotion.h"
#include "game/world/nav/a_star_pathfinder.h"
#include "game/world/nav/nav_blocker_volume.h"
#include "testkit/game/walking_scene.h"

namespace {

using engine::Vector3;
using navtest::ExpectNear;
using State = AIRunAwayFromWolfBehaviour::State;

/// A scared stepped character at the origin on a row of faces from x = -3 to 3, and a wolf on a
/// walking locomotion (so it only stands there) at x = wolfAt; with a normal blocker on the face
/// between them when asked, enabled once the faces are linked (as a closing door's is).
struct ScaredScene {
    walktest::WalkScene scene;
    CharacterLocomotion* loco = nullptr;
    AIWolfScaredCharacter* scared = nullptr;
    AIWolfCharacter* wolf = nullptr;
    std::vector<NavFace*> row;  // row[3] is the origin

    explicit ScaredScene(float wolfAt, bool blockerBetween = false) {
        NavBlockerVolume* volume = nullptr;
        // Set before anything is stepped. At 0.05 seconds a frame and a speed of 2, one face takes
        // about ten frames.
        engine::Time::SetFrameTime(0.05f);
        engine::GameObject* object = scene.world.Create("Scared");
        loco = object->AddComponent<CharacterLocomotion>();
        loco->navPermissions = 15;
        loco->LinearMoveSpeed = 2.0f;
        loco->characterAnimator =
            engine::Ref<engine::Animator>(scene.anims.SpawnAnimator(scene.world, "Scared Body", object));
        scared = object->AddComponent<AIWolfScaredCharacter>();
        scared->useNavInput = false;
        scared->baseCharLocomotion = engine::Ref<BaseCharacterLocomotion>(loco);
        SubtractedCharacterLocomotion* wolfLoco = scene.MakeWalker("Wolf", {wolfAt, 0, 0});
        wolf = wolfLoco->gameObject()->AddComponent<AIWolfCharacter>();
        wolf->useNavInput = false;
        wolf->baseCharLocomotion = wolfLoco;
        if (blockerBetween) {
            volume = scene.world.Spawn<NavBlockerVolume>("Blocker");
            // The row starts at x = -3, so a face's index is its x plus 3: the blocker is on
            // row[4], next to the scared character on row[3], and a wolf at x = 2 stands on
            // row[5].
            volume->transform()->SetPosition({1, 0, 0});
            volume->type = 1;
            volume->SetEnabled(false);
        }
        scene.world.Spawn<AStarPathfinder>("Path Finder");
        row = scene.Row(7, {-3, 0, 0});
        scene.Relink();
        scene.world.Step();
        if (volume != nullptr) volume->SetEnabled(true);
    }
};

// The cases pin the default limit between two and three steps: a wolf on row[5] is two links from
// row[3] and counts, one on row[6] is three links away and does not.
TEST(AIRunAwayFromWolfBehaviour, AWolfFewerThanDistanceBeforePooStepsAwayIsChasingBlockersOrNot) {
    const struct {
        const char* label;
        float wolfAt;
        bool blockerBetween;
        bool chasing;
    } cases[] = {
        {"next to it", 1, false, true},
        {"two steps away", 2, false, true},
        {"three steps away", 3, false, false},
        {"two steps away behind a blocker", 2, true, true},
    };
    // Makes sure the last case tests something. With the blocker in place no path leads to the
    // wolf, so finding it as chasing there means that the distance is measured through blockers.
    const ScaredScene shut(2, true);
    AStarPathfinder::Instance()->PathFromTo(shut.loco->currentFace(),
                                            shut.wolf->baseCharLocomotion->currentFace(), 15, 1);
    ASSERT_FALSE(AStarPathfinder::Instance()->pathToDestination) << "the blocker does stop a walk";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ScaredScene s(c.wolfAt, c.blockerBetween);
        ASSERT_NE(s.scared->runawayBehaviour(), nullptr);
        // The wolf is known in each case, even when it is too far off, so a null result below
        // comes from the distance and not from an empty list of wolves.
        EXPECT_EQ(s.scared->runawayBehaviour()->wolfCount(), 1u);
        EXPECT_EQ(s.scared->runawayBehaviour()->FindWolfChasingMe(), c.chasing ? s.wolf : nullptr);
    }
}

// The direction is the way to flee and need not have unit length, as the first case with (0, 0, 3)
// shows. Null is a normal result: it comes back when the only neighbour lies behind, and for a
// zero direction even though a face is there.
TEST(AIRunAwayFromWolfBehaviour, FindRunawayFaceGoesStraightAwayThenToASideNeverBack) {
    const struct {
        const char* label;
        std::vector<Vector3> arms;
        Vector3 direction;
        Vector3 expected;  // zero for none
    } cases[] = {
        {"straight away", {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}}, {0, 0, 3}, {0, 0, 1}},
        {"the first side", {{1, 0, 0}, {-1, 0, 0}, {0, 0, -1}}, {0, 0, 1}, {1, 0, 0}},
        {"the other side", {{-1, 0, 0}, {0, 0, -1}}, {0, 0, 1}, {-1, 0, 0}},
        {"never back", {{0, 0, -1}}, {0, 0, 1}, {}},
        {"no direction", {{0, 0, 1}}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        walktest::WalkScene scene;
        NavFace* centre = scene.Flat({0, 0, 0});
        // Each arm is a face one unit from the centre at the origin, so the expected vector is
        // both a direction and the position of the face. Zero can mark "none" because no arm lies
        // there.
        for (const Vector3& arm : c.arms) scene.Flat(arm);
        scene.Relink();
        const NavFace* face = AIRunAwayFromWolfBehaviour::FindRunawayFace(centre, c.direction);
        if (c.expected == Vector3::zero) {
            EXPECT_EQ(face, nullptr);
            continue;
        }
        ASSERT_NE(face, nullptr);
        ExpectNear(c.expected, face->worldPosition);
    }
}

TEST(AIWolfScaredCharacter, RunsAwayFromANearWolfUntilItIsFarEnoughThenChills) {
    ScaredScene s(2);
    AIRunAwayFromWolfBehaviour* run = s.scared->runawayBehaviour();
    // The walk ranks above the run, so the steps the run asks for can be carried out by the
    // walk-to behaviour.
    EXPECT_EQ(run->priority, 50);
    EXPECT_EQ(s.scared->walkToBehaviour()->priority, 100);
    EXPECT_EQ(s.scared->playAnimBehaviour()->priority, 200);
    EXPECT_EQ(run->currentState(), State::RUNNINGAWAY);
    // Begins with the starting face and grows only when the face changes. Standing still adds
    // nothing, while a step back would show up as a further entry.
    std::vector<NavFace*> visited{s.loco->currentFace()};
    // Ten seconds, time for about twenty faces at this speed, so a run that did not stop by itself
    // would reach row[1] and row[0].
    for (int i = 0; i < 200; ++i) {
        s.scene.world.Step();
        if (s.loco->currentFace() != visited.back()) visited.push_back(s.loco->currentFace());
    }
    // row[2] is at x = -1, three steps from the wolf at x = 2, the nearest distance at which it no
    // longer counts as chasing.
    const std::vector<NavFace*> expected{s.row[3], s.row[2]};
    EXPECT_EQ(visited, expected) << "one face away from the wolf, then three steps off it is safe";
    EXPECT_EQ(run->currentState(), State::CHILLING);
}

TEST(AIWolfScaredCharacter, OnAnotherKindOfLocomotionItOnlyWalks) {
    walktest::WalkScene scene;
    SubtractedCharacterLocomotion* walker = scene.MakeWalker("Scared", {0, 0, 0});
    auto* scared = walker->gameObject()->AddComponent<AIWolfScaredCharacter>();
    scared->useNavInput = false;
    scared->baseCharLocomotion = walker;
    SubtractedCharacterLocomotion* wolfLoco = scene.MakeWalker("Wolf", {1, 0, 0});
    wolfLoco->gameObject()->AddComponent<AIWolfCharacter>()->baseCharLocomotion = wolfLoco;
    scene.world.Spawn<AStarPathfinder>("Path Finder");
    scene.Row(3);
    scene.Relink();
    scene.world.Step(10);
    // The run is not created on this locomotion, even with a wolf one step away, so users of the
    // accessor must expect null.
    EXPECT_EQ(scared->runawayBehaviour(), nullptr);
    EXPECT_EQ(walker->currentFace()->worldPosition.x, 0.0f);
}

}  // namespace
