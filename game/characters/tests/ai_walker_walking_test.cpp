// The walker on command: walking to a face (occupancy, repeated and refused destinations, the previous
// destination), teleports that reach its behaviours, stopping, the hat, tap registration and the
// face-direction behaviour, on walking locomotions along a row of faces.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/characters/ai_child_character.h"
#include "game/characters/ai_face_character_behaviour.h"
#include "game/characters/ai_face_child_behaviour.h"
#include "game/characters/ai_walker_character.h"
#include "game/world/nav/a_star_pathfinder.h"
#include "game/world/nav/nav_input.h"
#include "testkit/game/walking_scene.h"

using namespace walktest;
using navtest::ExpectNear;
using Status = AIBehaviour::Status;

namespace {

/// Walkers (made first, so the navigation service caches them), the path finder, tap navigation and a
/// row of five faces along +x; the start steps have run.
struct WalkerRow {
    WalkScene scene;
    AStarPathfinder* finder = nullptr;
    NavInput* input = nullptr;
    std::vector<NavFace*> row;

    // Puts a character of class W on the object that already carries its locomotion, so a child is
    // built by the same steps as a walker. Call it before Build, whose single step runs the start
    // steps that create the behaviours.
    template <class W = AIWalkerCharacter>
    W* Make(const std::string& name, Vector3 position) {
        SubtractedCharacterLocomotion* locomotion = scene.MakeWalker(name, position);
        // Fast enough for the 60 frames the tests step to cover the longest walk they wait for,
        // which is three faces.
        locomotion->moveSpeed = 6.0f;
        W* walker = locomotion->gameObject()->AddComponent<W>();
        walker->baseCharLocomotion = locomotion;
        return walker;
    }
    // Faces lie one unit apart from the origin, so a character made at x = 3 stands on row[3].
    // They are linked before the step, so the start steps already find a connected row under the
    // characters.
    void Build(int faces = 5) {
        finder = scene.world.Spawn<AStarPathfinder>("Path Finder");
        input = scene.world.Spawn<NavInput>("Nav Input");
        row = scene.Row(faces);
        scene.Relink();
        scene.world.Step();
    }
    // The cast is unchecked. It holds because Make gives each character a
    // SubtractedCharacterLocomotion, so pass only characters made there.
    static SubtractedCharacterLocomotion* Loco(const AICharacter* c) {
        return static_cast<SubtractedCharacterLocomotion*>(c->baseCharLocomotion.Get());
    }
};

}  // namespace

TEST(AIWalkerCharacter, NavigateToWalksThereAndTheBehaviourFinishesOnArrival) {
    WalkerRow s;
    AIWalkerCharacter* walker = s.Make("Walker", {0, 0, 0});
    s.Build();
    ASSERT_NE(walker->walkToBehaviour(), nullptr);
    // A walk-to behaviour that never had a destination also reads Finished, so this status means
    // idle as well as arrived.
    EXPECT_EQ(walker->walkToBehaviour()->status(), Status::Finished);

    walker->NavigateTo(s.row[3]);
    // The walk starts inside the call.
    EXPECT_TRUE(WalkerRow::Loco(walker)->isMoving());
    // The destination is recorded when the command is accepted, not on arrival: no frame has been
    // stepped yet.
    EXPECT_EQ(walker->previousDestination(), s.row[3]);
    EXPECT_EQ(walker->walkToBehaviour()->status(), Status::Running);
    s.scene.world.Step(60);
    EXPECT_EQ(WalkerRow::Loco(walker)->currentFace(), s.row[3]);
    EXPECT_FALSE(WalkerRow::Loco(walker)->isMoving());
    EXPECT_EQ(walker->walkToBehaviour()->status(), Status::Finished);
    // A finished walk does not stay on the root as its current behaviour.
    EXPECT_EQ(walker->rootBehaviour()->currentBehaviour(), nullptr);
}

TEST(AIWalkerCharacter, AFaceHeldByAnotherStandingCharacterIsRefusedUnlessItIsTheChild) {
    for (const bool otherIsChild : {false, true}) {
        SCOPED_TRACE(otherIsChild ? "child" : "walker");
        WalkerRow s;
        AIWalkerCharacter* walker = s.Make("Walker", {0, 0, 0});
        AIWalkerCharacter* other =
            otherIsChild ? s.Make<AIChildCharacter>("Child", {3, 0, 0}) : s.Make("Other", {3, 0, 0});
        s.Build();
        ASSERT_EQ(WalkerRow::Loco(other)->currentFace(), s.row[3]);
        // A first walk gives both values a known content. When row[3] is then refused, the
        // previous and the current destination must both still read row[1], which tells a refusal
        // from a walker that never had a command.
        walker->NavigateTo(s.row[1]);
        s.scene.world.Step(30);
        walker->NavigateTo(s.row[3]);
        EXPECT_EQ(walker->previousDestination(), otherIsChild ? s.row[3] : s.row[1]);
        EXPECT_EQ(WalkerRow::Loco(walker)->GetDestination(), otherIsChild ? s.row[3] : s.row[1]);
    }
}

TEST(AIWalkerCharacter, RepeatedMissingDisabledAndUnreachableDestinationsAreIgnored) {
    WalkerRow s;
    AIWalkerCharacter* walker = s.Make("Walker", {0, 0, 0});
    s.Build();
    // The test owns this face, not the scene, so it is registered and unregistered by hand. At z =
    // 9 it lies far from the row at z = 0 and gets no link to it, which makes it a valid face
    // without a path.
    auto island = std::make_unique<NavFace>(Vector3{0, 0, 9}, engine::Quaternion::identity, false, false);
    island->SetupAsFlat();
    s.scene.service->RegisterNavFace(island.get());

    walker->NavigateTo(s.row[4]);
    // Shows that a search leaves its result in lastPath. Without this, the empty list checked
    // after the repeated command would prove nothing.
    ASSERT_FALSE(s.finder->lastPath.empty());
    // The face already being walked to: no new search.
    s.finder->lastPath.clear();
    walker->NavigateTo(s.row[4]);
    EXPECT_TRUE(s.finder->lastPath.empty());
    EXPECT_EQ(WalkerRow::Loco(walker)->GetDestination(), s.row[4]);

    // No frame is stepped from here on, so the walk to row[4] is still under way and has to keep
    // its destination through three refusals in a row: a disabled face, no face at all and a face
    // that cannot be reached.
    s.row[2]->enable = false;
    walker->NavigateTo(s.row[2]);
    walker->NavigateTo(nullptr);
    walker->NavigateTo(island.get());
    EXPECT_EQ(WalkerRow::Loco(walker)->GetDestination(), s.row[4]);
    // The service was handed a plain pointer, so the face is withdrawn while it still exists; the
    // unique_ptr frees it at the end of the test.
    s.scene.service->UnRegisterNavFace(island.get());
}

TEST(AIWalkerCharacter, ThePreviousDestinationIsWalkedAgainWithoutTheOccupancyTest) {
    WalkerRow s;
    AIWalkerCharacter* walker = s.Make("Walker", {0, 0, 0});
    // Starts on row[4] to leave row[3] free, since the first walk goes through NavigateTo and its
    // occupancy test.
    AIWalkerCharacter* other = s.Make("Other", {4, 0, 0});
    s.Build();
    walker->NavigateToPreviousDestination();  // none yet: nothing
    EXPECT_FALSE(WalkerRow::Loco(walker)->isMoving());
    walker->NavigateTo(s.row[3]);
    s.scene.world.Step(60);
    // Moves the walker off the destination so that there is a way to walk again. The teleport to
    // row[0] does not replace the remembered row[3].
    walker->TeleportToNav(s.row[0], nullptr);
    // The other walker now stands on the destination; NavigateTo would refuse it.
    WalkerRow::Loco(other)->Teleport(s.row[3], engine::Quaternion::identity);
    walker->NavigateToPreviousDestination();
    EXPECT_EQ(WalkerRow::Loco(walker)->GetDestination(), s.row[3]);
}

TEST(AIWalkerCharacter, TeleportsReachTheBehavioursAndStopEndsTheStepInProgress) {
    WalkerRow s;
    AIWalkerCharacter* walker = s.Make("Walker", {0, 0, 0});
    s.Build();
    walker->NavigateTo(s.row[4]);
    walker->TeleportToNav(s.row[2], nullptr);
    // The walk-to behaviour heard of it: it searched from the new face (already its destination) and
    // finished.
    EXPECT_EQ(walker->walkToBehaviour()->status(), Status::Finished);
    EXPECT_EQ(WalkerRow::Loco(walker)->currentFace(), s.row[2]);
    // The row runs along x, so the +z edge of row[1] has no neighbour. Its position differs from
    // the middle of the face, which tells a teleport to an edge from one to the face itself.
    NavEdge* edge = s.row[1]->GetEdgeClosestToDirection({0, 0, 1});
    walker->TeleportToNavEdge(s.row[1], edge, nullptr);
    ExpectNear(edge->worldPosition, walker->transform()->position());

    walker->NavigateTo(s.row[4]);
    // Only a fifth of the step from row[1] to row[2] is done, so the walker is still nearer to
    // where it came from. Stop nevertheless ends the step forward, on row[2], within the call and
    // without a frame.
    WalkerRow::Loco(walker)->currentStep()->SetProgress(0.2f);
    walker->Stop();
    EXPECT_FALSE(WalkerRow::Loco(walker)->isMoving());
    EXPECT_EQ(WalkerRow::Loco(walker)->currentFace(), s.row[2]);
}

TEST(AIWalkerCharacter, CommandsBeforeTheStartStepAreSafe) {
    WalkScene scene;
    SubtractedCharacterLocomotion* locomotion = scene.MakeWalker("Walker", {0, 0, 0});
    auto* walker = locomotion->gameObject()->AddComponent<AIWalkerCharacter>();
    walker->baseCharLocomotion = locomotion;
    // Nothing has been stepped yet, so the behaviours do not exist, and there is no path finder in
    // this scene either.
    std::vector<NavFace*> row = scene.Row(2);
    walker->TeleportToNav(row[1], nullptr);
    walker->NavigateTo(row[0]);
    walker->EnableFaceDirection(true);
    // The teleport takes effect at once, without the behaviours, and the walk command after it
    // does not move the walker off row[1].
    EXPECT_EQ(locomotion->currentFace(), row[1]);
    scene.world.Step();
    // The facing asked for before the start step runs once the behaviour exists.
    EXPECT_EQ(walker->faceDirectionBehaviour()->status(), Status::Running);
}

TEST(AIWalkerCharacter, AWalkerNeverPlacedMakesNoSearch) {
    // No face stood on at the start step: the walker has nowhere to search from.
    WalkScene scene;
    SubtractedCharacterLocomotion* locomotion = scene.MakeWalker("Walker", {0, 0, 0});
    auto* walker = locomotion->gameObject()->AddComponent<AIWalkerCharacter>();
    walker->baseCharLocomotion = locomotion;
    AStarPathfinder* finder = scene.world.Spawn<AStarPathfinder>("Path Finder");
    // The start step has to run before the faces are added. Faces that appear later do not place
    // the walker, as the check on its current face confirms.
    scene.world.Step();
    std::vector<NavFace*> row = scene.Row(3);
    scene.Relink();
    ASSERT_EQ(locomotion->currentFace(), nullptr);
    // The destination is enabled and linked and a path finder exists, so the missing face under
    // the walker is the only reason left for not searching.
    walker->NavigateTo(row[2]);
    scene.world.Step();
    EXPECT_TRUE(finder->lastPath.empty());
    EXPECT_FALSE(locomotion->isMoving());
    EXPECT_EQ(walker->walkToBehaviour()->status(), Status::Finished);
}

TEST(AIWalkerCharacter, HatAndTapRegistration) {
    WalkerRow s;
    AIWalkerCharacter* walker = s.Make("Walker", {0, 0, 0});
    AIWalkerCharacter* bare = s.Make("Bare", {2, 0, 0});
    // Has to be set before Build, because the start steps decide who receives taps.
    bare->useNavInput = false;
    engine::GameObject* hat = s.scene.world.Create("Hat", walker->gameObject());
    walker->hatTransform = hat->transform();
    s.Build();
    EXPECT_TRUE(s.input->CanCharacterReceiveNavInput(walker));
    EXPECT_FALSE(s.input->CanCharacterReceiveNavInput(bare));
    walker->StopReceivingInput();
    EXPECT_FALSE(s.input->CanCharacterReceiveNavInput(walker));
    walker->StartReceivingInput();
    // A repeated start is allowed and leaves the walker receiving.
    walker->StartReceivingInput();
    EXPECT_TRUE(s.input->CanCharacterReceiveNavInput(walker));

    walker->EnableHat(false);
    EXPECT_FALSE(hat->activeSelf());
    walker->EnableHat(true);
    EXPECT_TRUE(hat->activeSelf());
    bare->EnableHat(false);  // no hat: nothing, and no error
}

TEST(AIWalkerCharacter, FaceDirectionRunsOnlyWhenEnabledAndNotOnStairs) {
    WalkerRow s;
    AIWalkerCharacter* walker = s.Make("Walker", {0, 0, 0});
    s.Build();
    engine::Transform* target = s.scene.world.Create("Target")->transform();
    // Straight along -x from the walker at the origin, a quarter turn from the +z it faces at the
    // start, so a turn cannot be mistaken for the initial facing.
    target->SetPosition({-3, 0, 0});
    SubtractedCharacterLocomotion* locomotion = WalkerRow::Loco(walker);

    // A transform alone does not start the facing.
    walker->SetFaceTransform(target);
    s.scene.world.Step(60);
    ExpectNear({0, 0, 1}, walker->transform()->forward());
    walker->EnableFaceDirection(true);
    s.scene.world.Step(60);
    ExpectNear({-1, 0, 0}, walker->transform()->forward());
    // Off at once: a new direction is not taken.
    walker->EnableFaceDirection(false);
    walker->SetFaceDirection({1, 0, 0});
    s.scene.world.Step(60);
    ExpectNear({-1, 0, 0}, walker->transform()->forward());
    EXPECT_EQ(walker->rootBehaviour()->currentBehaviour(), nullptr);

    // On stairs the behaviour leaves the facing alone.
    NavFace* stairs = s.scene.Add(NavFace::NavFaceType::Stairs, {0, 0.5f, 5}, navtest::FacingLeft());
    locomotion->Teleport(stairs, engine::Quaternion::identity);
    // Read after the teleport, so that the comparison covers only what enabling the behaviour
    // does. The target direction is compared instead of the transform because a new target would
    // show after one step, while the turn itself takes many.
    const Vector3 target0 = locomotion->targetFaceDirection();
    walker->EnableFaceDirection(true);
    s.scene.world.Step();
    ExpectNear(target0, locomotion->targetFaceDirection());
}

TEST(AIWalkerCharacter, FacingACharacterGoesAlongTheWorldAxesAsSeenAndTheChildOnlyWhenApart) {
    WalkerRow s;
    AIWalkerCharacter* walker = s.Make("Walker", {0, 0, 0});
    auto* child = s.Make<AIChildCharacter>("Child", {2, 0, 0});
    s.Build();
    SubtractedCharacterLocomotion* locomotion = WalkerRow::Loco(walker);
    engine::Transform* target = s.scene.world.Create("Target")->transform();
    // Seen from above, a target up high lies along the floor: its height does not tilt the facing.
    target->SetPosition({2, 3, 1});
    // Built by hand and not given to the walker's root, so it acts only when the test calls
    // Update.
    AIFaceCharacterBehaviour look(walker, locomotion, target);
    EXPECT_EQ(look.status(), Status::Running);
    look.Update();
    // From the origin to (2, 3, 1) the height is dropped, which leaves (2, 0, 1), or about (0.89,
    // 0, 0.45) at unit length.
    ExpectNear(Vector3(2, 0, 1).normalized(), locomotion->targetFaceDirection());

    // Sets a marker facing of -z, applies one change and updates once; true means the update left
    // the marker alone. The target lies toward +x and +z, so a working update cannot produce -z by
    // itself. Undo each change before the next call, or two causes would mix.
    const auto unchangedBy = [&](const std::function<void()>& change) {
        locomotion->SetFaceDirection({0, 0, -1});
        change();
        look.Update();
        return locomotion->targetFaceDirection() == Vector3(0, 0, -1);
    };
    EXPECT_TRUE(unchangedBy([&] { look.SetActive(false); }));
    look.SetActive(true);
    // Looking at itself gives no direction to turn to, so the facing has to stay.
    EXPECT_TRUE(unchangedBy([&] { look.characterLookTarget = walker->transform(); }));
    look.characterLookTarget = target;
    NavFace* stairs = s.scene.Add(NavFace::NavFaceType::Stairs, {0, 0.5f, 5}, navtest::FacingLeft());
    EXPECT_TRUE(unchangedBy([&] { locomotion->Teleport(stairs, engine::Quaternion::identity); }));
    locomotion->Teleport(s.row[0], engine::Quaternion::identity);
    // The counter-check: with each earlier change undone, the same update does turn the walker.
    // Without it, a behaviour that never acts would pass the checks above.
    EXPECT_FALSE(unchangedBy([] {}));

    // The mother turns to the child only while it does not follow her.
    AIFaceChildBehaviour faceChild(walker, locomotion, child);
    // The marker again: the child stands at x = 2, so turning to it would give +x.
    locomotion->SetFaceDirection({0, 0, -1});
    faceChild.Update();
    ExpectNear({0, 0, -1}, locomotion->targetFaceDirection());
    child->followParentBehaviourNew()->SetFollowStatus(
        AIChildFollowParentBehaviourNew::FollowStatus::Separated);
    faceChild.Update();
    ExpectNear({1, 0, 0}, locomotion->targetFaceDirection());
}
