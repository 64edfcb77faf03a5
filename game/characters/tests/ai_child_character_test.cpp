// The child following a scripted parent (a hand-placed locomotion) along a row of faces with a door at
// its end and a face no link reaches, and the mother waiting for the child at doors.

#include "game/characters/ai_child_character.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/characters/ai_mother_character.h"
#include "game/characters/ai_mother_walk_to_destination_behaviour.h"
#include "game/characters/character_locomotion.h"
#include "game/characters/child_marker_region.h"
#include "game/foundation/input/input_service.h"
#include "game/mechanisms/objects/door.h"
#include "game/world/nav/a_star_pathfinder.h"
#include "testkit/game/test_locomotion.h"
#include "testkit/game/walking_scene.h"

using namespace walktest;
using Status = AIChildFollowParentBehaviourNew::FollowStatus;
using FollowType = AIChildFollowParentBehaviourNew::FollowType;

namespace {

/// Faces row[0..5] along +x, the door's face at x 6 beyond them, and `island` at x 20 that no link
/// reaches. The parent is a walker on a hand-placed locomotion; the child walks and follows with the
/// newer behaviour, ticked by hand (its own component is switched off after the start step).
struct FollowScene {
    WalkScene scene;
    AStarPathfinder* finder = nullptr;
    Door* door = nullptr;
    AIWalkerCharacter* parent = nullptr;
    testkit::TestLocomotion* parentLoco = nullptr;
    AIChildCharacter* child = nullptr;
    // Null when the scene is built with useNewAnimation false. Code that serves both kinds of
    // child goes through childLocomotion().
    SubtractedCharacterLocomotion* childLoco = nullptr;
    /// The older child's stepped locomotion, in place of childLoco.
    CharacterLocomotion* steppedLoco = nullptr;
    std::vector<NavFace*> row;
    NavFace* doorFace = nullptr;
    NavFace* island = nullptr;

    // The order matters: characters and faces come first, then the links, then one world step that
    // runs the start steps, and only then are the components switched off and the door tied to its
    // face.
    explicit FollowScene(bool useNewAnimation = true) {
        finder = scene.world.Spawn<AStarPathfinder>("Path Finder");
        engine::GameObject* doorObject = scene.world.Create("Door");
        // The object is inactive while the component is added and named, so the door has its id by
        // the time it becomes enabled.
        doorObject->SetActive(false);
        door = doorObject->AddComponent<Door>();
        door->SetId("Door");
        doorObject->SetActive(true);

        engine::GameObject* parentObject = scene.world.Create("Parent");
        parentLoco = parentObject->AddComponent<testkit::TestLocomotion>();
        parentLoco->navPermissions = 15;
        parent = parentObject->AddComponent<AIWalkerCharacter>();
        parent->useNavInput = false;
        parent->baseCharLocomotion = engine::Ref<BaseCharacterLocomotion>(parentLoco);

        BaseCharacterLocomotion* locomotion = nullptr;
        if (useNewAnimation) {
            // The child starts at the origin, where row[0] will lie, so tests that do not place it
            // can count steps from row[0].
            childLoco = scene.MakeWalker("Child", {0, 0, 0});
            locomotion = childLoco;
        } else {
            // The older child needs a CharacterLocomotion, which MakeWalker does not give, so its
            // object, permissions and animator are put together by hand.
            engine::GameObject* object = scene.world.Create("Child");
            steppedLoco = object->AddComponent<CharacterLocomotion>();
            steppedLoco->navPermissions = 15;
            steppedLoco->characterAnimator =
                engine::Ref<engine::Animator>(scene.anims.SpawnAnimator(scene.world, "Child Body", object));
            locomotion = steppedLoco;
        }
        child = locomotion->gameObject()->AddComponent<AIChildCharacter>();
        child->useNavInput = false;
        // Has to be set before the start step, which decides from it whether the newer or the
        // older follow behaviour goes into the root selector.
        child->useNewAnimation = useNewAnimation;
        child->parentCharacter = engine::Ref<AIWalkerCharacter>(parent);
        child->baseCharLocomotion = engine::Ref<BaseCharacterLocomotion>(locomotion);

        // The row lies at x 0 to 5 and the door's face at 6, so linking joins them into one path.
        // The gap from 6 to 20 leaves the island without a link. Relink comes after the last face,
        // as it can only join faces that exist.
        row = scene.Row(6);
        doorFace = scene.Flat({6, 0, 0});
        island = scene.Flat({20, 0, 0});
        scene.Relink();
        scene.world.Step();
        // Left enabled, the child would also update itself in later world steps, and the status a
        // test has set could change before the test ticks it.
        child->SetEnabled(false);
        door->SetEnabled(false);  // only its face and its accepting flag matter here
        door->SetNavFace(doorFace);
        // The edge toward -x is the one the door's face shares with row[5], from where the
        // characters arrive.
        door->SetDoorFrontEdge(doorFace->GetEdgeClosestToDirection({-1, 0, 0}));
        door->isAcceptingCharacters = true;
    }

    // Null until the start step has run; the constructor takes that step, so tests can use it at
    // once.
    AIChildFollowParentBehaviourNew* follow() const { return child->followParentBehaviourNew(); }
    AIChildFollowParentBehaviour* older() const { return child->followParentBehaviour(); }
    void Tick() { follow()->Update(); }
    // The two locomotion types are siblings, and a conditional expression finds no common type for
    // them by itself. Casting one to the base lets the other convert.
    BaseCharacterLocomotion* childLocomotion() const {
        return childLoco != nullptr ? static_cast<BaseCharacterLocomotion*>(childLoco) : steppedLoco;
    }
    // Goes straight to the locomotion and not through the child's TeleportToNav, which is the call
    // that drops the cached door.
    void PlaceChild(NavFace* face) { childLocomotion()->Teleport(face, engine::Quaternion::identity); }
    // The same face serves as start and end of the step with no progress made. With `moving` set
    // the parent reports motion while its place stays fixed, so distance and motion can be varied
    // separately.
    void PlaceParent(NavFace* face, bool moving = false) { parentLoco->Place(face, face, 0.0f, moving); }
    // With nothing queued this is the face the child stands on, which is how tests recognise that
    // no walk was started.
    NavFace* ChildDestination() const { return childLocomotion()->GetDestination(); }
};

// The child stands on row[0], so the row index of the parent is also its distance in steps. Two
// steps still count as following and three do not. From Separated or Reuniting, a parent one step
// away brings the child back to Following only when it stands still; a moving one gives Reuniting.
TEST(ChildFollow, StatusTableDrivenByTheParentsPlace) {
    struct Case {
        const char* name;
        Status from;
        int parentAt;  // row index, -1: the island
        bool parentMoving;
        Status to;
    };
    const Case cases[] = {
        {"no path and no link separates", Status::Following, -1, false, Status::Separated},
        {"three steps away reunites", Status::Following, 3, false, Status::Reuniting},
        {"two steps away keeps following", Status::Following, 2, false, Status::Following},
        {"a path again, together", Status::Separated, 1, false, Status::Following},
        {"a path again, parent moving", Status::Separated, 1, true, Status::Reuniting},
        {"a path again, far", Status::Separated, 4, false, Status::Reuniting},
        {"reuniting, together", Status::Reuniting, 1, false, Status::Following},
        {"reuniting, parent moving", Status::Reuniting, 1, true, Status::Reuniting},
        {"reuniting, no path", Status::Reuniting, -1, false, Status::Separated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case, because a tick may also queue a walk or cache a door, which
        // would leak into the next one.
        FollowScene s;
        s.follow()->SetFollowStatus(c.from);
        // The island is picked before the index is converted, so -1 is not used as an index.
        s.PlaceParent(c.parentAt < 0 ? s.island : s.row[static_cast<std::size_t>(c.parentAt)],
                      c.parentMoving);
        s.Tick();
        EXPECT_EQ(s.follow()->followStatus, c.to);
    }
}

// The child aims for the face before the parent's on the path. With the parent on row[1] that is
// row[0], where it already stands, so there is nothing to walk; with the parent on row[4] it is
// row[3].
TEST(ChildFollow, ParentOneFaceAwayAndStandingQueuesNothing) {
    FollowScene s;
    s.PlaceParent(s.row[1]);
    s.Tick();
    EXPECT_EQ(s.follow()->followStatus, Status::Following);
    EXPECT_FALSE(s.childLoco->isMoving());
    EXPECT_EQ(s.ChildDestination(), s.row[0]);

    // Farther off, the child walks up to the face before the parent's.
    s.PlaceParent(s.row[4]);
    s.Tick();
    EXPECT_EQ(s.ChildDestination(), s.row[3]);
}

TEST(ChildFollow, ParentThroughADoorIsFollowedIntoItAndTheCacheIsClearedByChangesAndTeleports) {
    FollowScene s;
    // Puts the child one step behind the parent, which is most of the way from row[5] onto the
    // door's face.
    s.PlaceChild(s.row[4]);
    s.parentLoco->Place(s.row[5], s.doorFace, 0.8f, true);
    s.Tick();
    EXPECT_EQ(s.follow()->followStatus, Status::Following);
    // Seeing the parent step onto a door's face is what fills the cache, while the status is still
    // Following.
    EXPECT_EQ(s.follow()->doorTraversedByMother(), s.doorFace);

    // Through the door and gone: the link to the parent's face is broken.
    s.PlaceParent(s.island);
    s.Tick();
    EXPECT_EQ(s.follow()->followStatus, Status::Separated);
    // The change to Separated keeps the cached door. It is the one lead to a parent that can no
    // longer be reached, and the child walks to it.
    EXPECT_EQ(s.follow()->doorTraversedByMother(), s.doorFace);
    EXPECT_EQ(s.ChildDestination(), s.doorFace);

    // Back in reach: leaving Separated clears the cached door.
    s.PlaceParent(s.row[3], true);
    s.Tick();
    // The parent was placed as moving, so the child goes to Reuniting and not straight to
    // Following. Either way it leaves Separated, which empties the cache.
    EXPECT_EQ(s.follow()->followStatus, Status::Reuniting);
    EXPECT_EQ(s.follow()->doorTraversedByMother(), nullptr);

    // A teleport and ClearDoorReference clear it as well.
    s.parentLoco->Place(s.row[5], s.doorFace, 0.8f, true);
    s.Tick();
    // Without a filled cache the null check after the teleport would pass for the wrong reason.
    ASSERT_EQ(s.follow()->doorTraversedByMother(), s.doorFace);
    // Goes through the character, so that it can tell its behaviour to forget the door.
    s.child->TeleportToNav(s.row[2], nullptr);
    EXPECT_EQ(s.follow()->doorTraversedByMother(), nullptr);
    // The parent is still placed in mid-step onto the door, so another tick caches the face again
    // and ClearDoorReference gets something to clear.
    s.Tick();
    ASSERT_EQ(s.follow()->doorTraversedByMother(), s.doorFace);
    s.follow()->ClearDoorReference();
    EXPECT_EQ(s.follow()->doorTraversedByMother(), nullptr);
}

TEST(ChildFollow, BothOnDoorFacesTheNewerBehaviourDoesNothing) {
    FollowScene s;
    // Separated is chosen because a parent on the same face would otherwise end it. The status
    // staying as it is shows that the tick returned before looking at the distance.
    s.follow()->SetFollowStatus(Status::Separated);
    s.PlaceChild(s.doorFace);
    s.PlaceParent(s.doorFace);
    s.Tick();
    EXPECT_EQ(s.follow()->followStatus, Status::Separated);
    EXPECT_EQ(s.follow()->doorTraversedByMother(), nullptr);
}

TEST(ChildFollow, SeparatedChildTriesMarkerRegionsThenNearerFacesUnlessStopped) {
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "stopped" : "following");
        FollowScene s;
        engine::GameObject* marker = s.scene.world.Create("Marker");
        // The marker lies at x 2, on row[2], so the face the region leads to differs both from the
        // child's own and from the one nearest the parent.
        marker->transform()->SetPosition({2, 0, 0});
        // Enabled first but without a marker: skipped.
        auto* bare = s.scene.world.Create("Bare Region")->AddComponent<ChildMarkerRegion>();
        bare->transform()->SetPosition({20, 0, 0});
        auto* region = s.scene.world.Create("Region")->AddComponent<ChildMarkerRegion>();
        // Centred on the island's position, so the region holds the parent once it is placed
        // there.
        region->transform()->SetPosition({20, 0, 0});
        region->childMarker = engine::Ref<engine::Transform>(marker->transform());
        s.scene.world.Step();  // the regions' start steps
        if (stopped) s.child->DisableFollowMum();

        s.PlaceParent(s.island);
        s.Tick();
        EXPECT_EQ(s.follow()->followStatus, Status::Separated);
        // The region's marker wins over the nearer faces and gives row[2]. With following switched
        // off, the child keeps its place on row[0].
        EXPECT_EQ(s.ChildDestination(), stopped ? s.row[0] : s.row[2]);

        // Without the region, the reachable face nearest the parent: the door's, at the row's end.
        region->SetEnabled(false);
        // Brings the child back to the start, so the walk toward the marker does not count in the
        // next check.
        s.PlaceChild(s.row[0]);
        s.Tick();
        EXPECT_EQ(s.ChildDestination(), stopped ? s.row[0] : s.doorFace);

        // A cached door is walked to either way.
        s.PlaceChild(s.row[4]);
        // The door is cached only while the parent is seen stepping onto it, so the child has to
        // be following again before the parent is sent away.
        s.follow()->SetFollowStatus(Status::Following);
        s.parentLoco->Place(s.row[5], s.doorFace, 0.8f, true);
        s.Tick();
        s.PlaceParent(s.island);
        s.Tick();
        // Expected in both rounds: the stop switch holds back the search for regions and nearer
        // faces, but not the walk to a cached door.
        EXPECT_EQ(s.ChildDestination(), s.doorFace);
    }
}

TEST(ChildFollow, TargetFaceIsTheParentsWhenReachableElseStrictlyNearerElseNone) {
    FollowScene s;
    // Filled in by GetTargetFace through a reference. The method is called directly here, so the
    // follow status plays no part in the first checks.
    bool isSeparated = false;
    s.PlaceParent(s.row[3]);
    EXPECT_EQ(s.follow()->GetTargetFace(isSeparated), s.row[3]);
    EXPECT_FALSE(isSeparated);

    s.PlaceParent(s.island);
    // The island is out of reach, so the reachable face closest to it is taken: the door's at x 6
    // is 14 away, while row[5] is 15 away.
    EXPECT_EQ(s.follow()->GetTargetFace(isSeparated), s.doorFace);
    EXPECT_TRUE(isSeparated);

    // Already as near as it gets: no face, no search, nothing queued.
    s.PlaceChild(s.doorFace);
    // A face must be strictly nearer than the child's own. From the door's face, at 14, no
    // reachable one is, and the result is null.
    EXPECT_EQ(s.follow()->GetTargetFace(isSeparated), nullptr);
    EXPECT_TRUE(isSeparated);
    // The tick has to cope with that null target: the child becomes Separated and stays where it
    // is.
    s.Tick();
    EXPECT_EQ(s.follow()->followStatus, Status::Separated);
    EXPECT_EQ(s.ChildDestination(), s.doorFace);
    EXPECT_FALSE(s.childLoco->isMoving());
}

TEST(ChildFollow, DistanceByFollowType) {
    FollowScene s;
    // Seen from above, a face straight below the parent lies on it on screen but 2 away in the world.
    NavFace* above = s.scene.Flat({0, 2, 10});
    // These faces lie at z 10 and 11, away from the row, and differ from the parent's face along
    // one axis each, so every expected value comes from a single offset.
    NavFace* below = s.scene.Flat({0, 0, 10});
    NavFace* beside = s.scene.Flat({1, 2, 10});
    NavFace* behind = s.scene.Flat({0, 2, 11});
    s.scene.Relink();
    s.PlaceParent(above);
    struct Case {
        FollowType type;
        NavFace* face;
        float expected;
    };
    // World distance to the face below is the full height of 2, while camera space drops the
    // height, seen from above, and gives 0. VerticalCameraSpace weighs an offset across the screen
    // ten times as much as one along its vertical: one unit sideways gives 10, one unit in z gives
    // 1.
    const Case cases[] = {
        {FollowType::World, below, 2.0f},
        {FollowType::World, beside, 1.0f},
        {FollowType::CameraSpace, below, 0.0f},
        {FollowType::CameraSpace, beside, 1.0f},
        {FollowType::Manhattan, beside, 1.0f},
        {FollowType::VerticalCameraSpace, beside, 10.0f},
        {FollowType::VerticalCameraSpace, behind, 1.0f},
    };
    for (const Case& c : cases) {
        // The cases have no names, so a failure is labelled with the number of the follow type.
        SCOPED_TRACE(static_cast<int>(c.type));
        s.follow()->followType = c.type;
        EXPECT_NEAR(s.follow()->CalculateDistanceBetweenParentAndFace(c.face), c.expected, 1e-4f);
    }
}

TEST(ChildFollow, HeadLookSumsTheSplitOffsetAndIsSkippedWhenSwitchedOffOrOnALadder) {
    FollowScene s;
    // One face away nothing is queued, so the standing child takes the direction.
    s.PlaceParent(s.row[1]);
    s.Tick();
    navtest::ExpectNear({1, 0, 0}, s.childLoco->targetFaceDirection(), 1e-4f);

    // Turned to a direction that does not point at the parent. If it is unchanged after the tick,
    // the behaviour left the head alone.
    s.childLoco->SetFaceDirection({0, 0, -1});
    s.child->SetFaceMotherActive(false);
    s.Tick();
    navtest::ExpectNear({0, 0, -1}, s.childLoco->targetFaceDirection());
    // Switched on again, so that only the ladder can be the reason for the skipped look below.
    s.child->SetFaceMotherActive(true);

    NavFace* ladder = s.scene.Add(NavFace::NavFaceType::Ladder, {0, 0.5f, 5}, navtest::FacingLeft());
    s.PlaceChild(ladder);
    // Set after the teleport, since the teleport brings a rotation of its own.
    s.childLoco->SetFaceDirection({0, 0, -1});
    s.Tick();
    navtest::ExpectNear({0, 0, -1}, s.childLoco->targetFaceDirection());
}

TEST(AIChildCharacter, StartStepWiresTheBehavioursAndTheNewerChildReportsFollowingToSensors) {
    FollowScene s;
    EXPECT_EQ(s.follow()->parentCharacter.Get(), s.parent);
    // By the selector's rule the higher priority wins, so a played animation (200) interrupts a
    // walk (100), and a walk interrupts following (50).
    EXPECT_EQ(s.child->playAnimBehaviour()->priority, 200);
    EXPECT_EQ(s.child->walkToBehaviour()->priority, 100);
    EXPECT_EQ(s.follow()->priority, 50);
    // Both follow behaviours exist and share a priority, but only the newer one is in the root's
    // list, so they do not compete.
    EXPECT_EQ(s.child->followParentBehaviour()->priority, 50);
    const std::vector<AIBehaviour*>& root = s.child->rootBehaviour()->behaviours();
    EXPECT_NE(std::find(root.begin(), root.end(), s.follow()), root.end());
    EXPECT_EQ(std::find(root.begin(), root.end(), s.child->followParentBehaviour()), root.end());

    s.PlaceParent(s.island);
    s.Tick();
    EXPECT_EQ(s.child->childFollowStatusNew(), Status::Separated);
    // The tick went to the newer behaviour only. The older one has not run and still reports the
    // status it started with.
    EXPECT_EQ(s.child->childFollowStatus(), AIChildFollowParentBehaviour::FollowStatus::Following);

    // followType reaches the behaviour every frame.
    s.child->SetEnabled(true);
    // Written on the character and not on the behaviour; the world step has to carry it over,
    // which needs the child enabled again.
    s.child->followType = FollowType::World;
    s.scene.world.Step();
    EXPECT_EQ(s.follow()->followType, FollowType::World);
}

TEST(ChildFollow, TheOlderBehaviourHasNoDoorPauseNoRegionsNoStopSwitchAndLooksOnLadders) {
    using OlderStatus = AIChildFollowParentBehaviour::FollowStatus;
    // Passing false builds the child with the stepped locomotion and puts the older follow
    // behaviour into its root list.
    FollowScene s(false);
    ASSERT_NE(s.steppedLoco, nullptr);
    EXPECT_EQ(s.child->characterLocomotion(), s.steppedLoco);
    const std::vector<AIBehaviour*>& root = s.child->rootBehaviour()->behaviours();
    EXPECT_NE(std::find(root.begin(), root.end(), s.older()), root.end());

    // Both on the door's face: it still runs, and together they are following again.
    s.older()->SetFollowStatus(OlderStatus::Separated);
    s.PlaceChild(s.doorFace);
    s.PlaceParent(s.doorFace);
    // The older behaviour is ticked directly, since Tick() drives the newer one. It has no early
    // return for two characters on door faces, so being together ends the separation.
    s.older()->Update();
    EXPECT_EQ(s.older()->followStatus, OlderStatus::Following);

    // Separated with a region holding the parent and the stop switch on: neither applies, and the
    // nearest reachable face by the screen's Manhattan distance is walked to.
    engine::GameObject* marker = s.scene.world.Create("Marker");
    marker->transform()->SetPosition({2, 0, 0});
    auto* region = s.scene.world.Create("Region")->AddComponent<ChildMarkerRegion>();
    // Over the island, so the region would hold the parent if this behaviour looked at regions.
    region->transform()->SetPosition({20, 0, 0});
    region->childMarker = engine::Ref<engine::Transform>(marker->transform());
    s.scene.world.Step();
    s.child->DisableFollowMum();
    s.PlaceChild(s.row[0]);
    s.PlaceParent(s.island);
    s.older()->Update();
    EXPECT_EQ(s.older()->followStatus, OlderStatus::Separated);
    // The three possible outcomes differ: the region would lead to row[2], the stop switch would
    // keep the child on row[0], and the search for the nearest face gives the door's.
    EXPECT_EQ(s.ChildDestination(), s.doorFace);
    // The newer behaviour is not in this child's list and was not ticked, so its status has not
    // moved from Following.
    EXPECT_EQ(s.child->childFollowStatusNew(), Status::Following);

    // On a ladder the head still turns toward the parent.
    NavFace* ladder = s.scene.Add(NavFace::NavFaceType::Ladder, {0, 0.5f, 5}, navtest::FacingLeft());
    s.PlaceChild(ladder);
    s.scene.world.Step(2);  // the path walked before the teleport is let go
    s.steppedLoco->SetFaceDirection({0, 0, -1});
    // The parent at (3, 0, 0) less the ladder at (0, 0.5, 5) gives (3, -0.5, -5). The height drops
    // out in the view from above, which leaves (3, 0, -5).
    s.PlaceParent(s.row[3]);
    s.older()->Update();
    // The offset (3, -0.5, -5) split along world right and forward, seen from above.
    navtest::ExpectNear({3, 0, -5}, s.steppedLoco->targetFaceDirection(), 1e-4f);
}

/// A mother and a child on walking locomotions; the child's parent found at start.
struct MotherScene {
    WalkScene scene;
    AIMotherCharacter* mother = nullptr;
    AIChildCharacter* child = nullptr;
    Door* door = nullptr;
    std::vector<NavFace*> row;

    // Neither character is given the other: the start step has to find them, so both must exist
    // before the world is stepped. The child is optional because the mother sets up her behaviours
    // differently without one.
    MotherScene(bool withChild, bool useNewAnimation = true) {
        scene.world.Spawn<AStarPathfinder>("Path Finder");
        // The wave locks and unlocks input through this service's instance.
        scene.world.Spawn<InputService>("Input");
        engine::GameObject* doorObject = scene.world.Create("Door");
        doorObject->SetActive(false);
        door = doorObject->AddComponent<Door>();
        door->SetId("Door");
        doorObject->SetActive(true);
        SubtractedCharacterLocomotion* motherLoco = scene.MakeWalker("Mother", {0, 0, 0});
        motherLoco->moveSpeed = 6.0f;
        mother = motherLoco->gameObject()->AddComponent<AIMotherCharacter>();
        mother->useNavInput = false;
        mother->baseCharLocomotion = engine::Ref<BaseCharacterLocomotion>(motherLoco);
        if (withChild) {
            // The child stands on a face of its own at x 20, which no link joins to the mother's
            // row at x 0 to 3.
            SubtractedCharacterLocomotion* childLoco = scene.MakeWalker("Child", {20, 0, 0});
            child = childLoco->gameObject()->AddComponent<AIChildCharacter>();
            child->useNavInput = false;
            child->useNewAnimation = useNewAnimation;
            child->baseCharLocomotion = engine::Ref<BaseCharacterLocomotion>(childLoco);
        }
        row = scene.Row(4);
        scene.Flat({20, 0, 0});
        scene.Relink();
        scene.world.Step();
        door->SetEnabled(false);
        // The door takes the last face of the row, so a walk to row[3] ends on it and row[2] is
        // the face to wait on.
        door->SetNavFace(row[3]);
        door->SetDoorFrontEdge(row[3]->GetEdgeClosestToDirection({-1, 0, 0}));
        door->isAcceptingCharacters = true;
    }
    BaseCharacterLocomotion* motherLoco() const { return mother->baseCharLocomotion.Get(); }
};

TEST(AIMotherCharacter, WaitsAndWavesBeforeADoorWhileTheChildIsSeparatedUnlessToldToGoAlone) {
    for (const bool alone : {false, true}) {
        SCOPED_TRACE(alone ? "alone" : "waiting");
        MotherScene s(true);
        // The start step must have linked the two in both directions, or the rest of the test
        // would say nothing about waiting.
        ASSERT_EQ(s.mother->childCharacter.Get(), s.child);
        ASSERT_EQ(s.child->followParentBehaviourNew()->parentCharacter.Get(), s.mother);
        // Disabled so that its own updates cannot replace the status forced on the next line.
        s.child->SetEnabled(false);
        s.child->followParentBehaviourNew()->SetFollowStatus(Status::Separated);
        if (alone) s.mother->SetEnterDoorsWithoutChild(true);
        // The setting reaches the walk behaviour at once, without a world step in between.
        EXPECT_EQ(s.mother->motherWalkToBehaviour()->enterDoorsWithoutChild, alone);

        // From row[2] the door is the very next face, so the decision falls inside NavigateTo
        // itself and can be checked before a frame has passed.
        s.mother->TeleportToNav(s.row[2], nullptr);
        s.mother->NavigateTo(s.row[3]);
        // The two outcomes exclude each other: she either waves and stands still, or walks on
        // without a wave.
        EXPECT_EQ(s.mother->playingWave, !alone);
        EXPECT_EQ(s.motherLoco()->isMoving(), alone);
        if (!alone) {
            s.scene.world.Step(90);  // 0.5 s, then the wave
            EXPECT_EQ(s.motherLoco()->currentFace(), s.row[2]);
        }
    }
}

TEST(AIMotherCharacter, WalkingTowardADoorSheStopsBeforeItAndInputIsLockedUntilTheWaveEnds) {
    MotherScene s(true);
    s.child->SetEnabled(false);
    s.child->followParentBehaviourNew()->SetFollowStatus(Status::Separated);
    s.mother->NavigateTo(s.row[3]);  // three steps: her tick sees the door coming
    ASSERT_TRUE(s.motherLoco()->isMoving());
    int frames = 0;
    // The limit of 120 frames lets the test fail at the assertion below, where an unbounded loop
    // would hang if the wave did not start.
    while (!s.mother->playingWave && frames < 120) {
        s.scene.world.Step();
        ++frames;
    }
    ASSERT_TRUE(s.mother->playingWave);
    // Input is locked as soon as the wave is under way and comes back once it has ended.
    EXPECT_FALSE(InputService::Instance()->GetInputState());
    s.scene.world.Step(120);
    // She finishes her walk on the last face before the door's and does not continue to row[3]
    // after the wave.
    EXPECT_EQ(s.motherLoco()->currentFace(), s.row[2]);
    EXPECT_FALSE(s.motherLoco()->isMoving());
    EXPECT_FALSE(s.mother->playingWave);
    EXPECT_TRUE(InputService::Instance()->GetInputState());
}

TEST(AIMotherCharacter, WithoutAChildOrWithAnOlderChildSheNeverWaits) {
    {
        MotherScene s(false);
        EXPECT_EQ(s.mother->faceChildBehaviour(), nullptr);
        // Without a child she gets the plain walk behaviour, which knows nothing of waiting. The
        // names are C strings, so their contents are compared and not the pointers.
        EXPECT_STREQ(s.mother->walkToBehaviour()->TypeName(), "AIWalkToDestinationBehaviour");
        s.mother->SetEnterDoorsWithoutChild(true);
        EXPECT_FALSE(s.mother->enterDoorsWithoutChild);  // stored only with a child
    }
    {
        MotherScene s(true, false);
        // Turning to the child ranks below walking (25 against 100), so a walk takes over from it.
        EXPECT_EQ(s.mother->faceChildBehaviour()->priority, 25);
        EXPECT_EQ(s.mother->walkToBehaviour()->priority, 100);
        // Placed right before the door, as in the waiting test, so the same NavigateTo call would
        // start the wave if she took the child for separated.
        s.mother->TeleportToNav(s.row[2], nullptr);
        s.child->SetEnabled(false);
        // The child's older behaviour is separated, but the mother reads the newer one, which an older
        // child never runs.
        s.child->followParentBehaviour()->SetFollowStatus(
            AIChildFollowParentBehaviour::FollowStatus::Separated);
        EXPECT_EQ(s.child->childFollowStatusNew(), Status::Following);
        s.mother->NavigateTo(s.row[3]);
        EXPECT_FALSE(s.mother->playingWave);
        // She sets off for the door at once, since the status she reads is still Following.
        EXPECT_TRUE(s.motherLoco()->isMoving());
    }
}

}  // namespace
