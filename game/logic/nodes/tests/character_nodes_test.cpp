// The character nodes: the nearest-face search, walking to a face and when the walk counts as arrived,
// stopping, teleporting by an offset, their replay forms, and a node without a character or a face.

#include "game/logic/nodes/character_nodes.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/characters/ai_character.h"
#include "game/flow/boot/game_start.h"
#include "game/foundation/services/register_services_types.h"
#include "game/logic/nodes/register_nodes_types.h"
#include "game/logic/save_service.h"
#include "game/world/nav/nav_indicator.h"
#include "game/world/nav/nav_input.h"
#include "testkit/game/test_locomotion.h"
#include "testkit/game/walking_scene.h"

namespace {

using namespace GameLogic;
using engine::Vector3;
using Status = TaskNode::Status;

/// A character on a hand-placed locomotion: a walk it accepts sets the locomotion's destination (the
/// test moves it), a refused one leaves it; teleports place it on the face.
class ScriptedCharacter : public AICharacter {
  public:
    testkit::TestLocomotion* loco = nullptr;
    // When set, NavigateTo still counts the request but leaves the destination unchanged, which is
    // how a walk without a path looks to the node.
    bool refuse = false;
    // Counts requests, refused ones included, so retries can be told from a single call.
    int walks = 0;
    std::vector<NavFace*> teleportedTo;

    void NavigateTo(NavFace* destination) override {
        ++walks;
        if (!refuse) loco->destination = destination;
    }
    // Places the locomotion on the face, not moving, and moves the transform too, because searches
    // that start from the character's position read the transform.
    void TeleportToNav(NavFace* destination, engine::Transform*) override {
        teleportedTo.push_back(destination);
        loco->Place(destination, destination, 0.0f, false);
        transform()->SetPosition(destination->worldPosition);
    }
};

// Records the faces pinged in place of showing anything.
class PingCounter : public NavIndicator {
  public:
    std::vector<NavFace*> pings;
    void PlayNavPing(NavFace* face) override { pings.push_back(face); }
};

// Four faces in a row and a character standing on the first. The locomotion is a test double that
// moves only when a test places it, so every frame's situation is chosen by hand.
struct CharacterNodeScene : walktest::WalkScene {
    std::vector<NavFace*> row;
    ScriptedCharacter* character = nullptr;

    CharacterNodeScene() {
        RegisterServicesTypes();
        RegisterNodesTypes();
        world.Spawn<SaveService>("Save Service");  // every start outside a replay is published to it
        row = Row(4);
        engine::GameObject* object = world.Create("Veyla");
        character = object->AddComponent<ScriptedCharacter>();
        character->loco = object->AddComponent<testkit::TestLocomotion>();
        // The character reaches its locomotion through this field, so the double must be set here
        // as well as in the scripted character's own pointer.
        character->baseCharLocomotion = character->loco;
        character->loco->Place(row[0], row[0], 0.0f, false);
    }
    // Resets the static replay flag, which would otherwise carry over into later tests.
    ~CharacterNodeScene() { GameStart::FASTFORWARD = false; }

    template <class T>
    T* Node(const char* name = "Node") {
        return world.Create(name)->AddComponent<T>();
    }
    // Builds a walk to a given face through a target transform, so the node still has to find the
    // face by its own search.
    AutoWalkVeyla* Walk(NavFace* to) {
        auto* walk = Node<AutoWalkVeyla>("Walk");
        walk->target = engine::Ref<engine::Transform>(world.Create("Target")->transform());
        // The target stands 0.1 beside the face's centre: the face is still the nearest, but a
        // search that needed an exact match would fail.
        walk->target->SetPosition(to->worldPosition + Vector3{0.1f, 0.0f, 0.0f});
        walk->character = engine::Ref<AICharacter>(character);
        return walk;
    }
    /// One frame, then the node's step, as the sequencer does.
    Status Frame(TaskNode* node) {
        world.Step(1);
        return node->ExecuteTask();
    }
};

// Covers three edges of the search: a tie, a disabled face and an empty list.
TEST(CharacterNodes, NearestFaceTakesTheLaterOfEqualFacesCountsDisabledOnesAndNoneWithoutFaces) {
    CharacterNodeScene s;
    // Halfway between faces 1 and 2: face 2, later in the list, wins.
    EXPECT_EQ(ClosestNavFace({1.5f, 0.0f, 0.0f}), s.row[2]);
    // The disabled face is the nearest to x = 3.2 and is still returned, so callers cannot rely on
    // the result being enabled.
    s.row[3]->enable = false;
    EXPECT_EQ(ClosestNavFace({3.2f, 0.0f, 0.0f}), s.row[3]);
    // With no faces registered the result is null, which the nodes have to handle themselves.
    for (NavFace* face : s.row) s.service->UnRegisterNavFace(face);
    EXPECT_EQ(ClosestNavFace({}), nullptr);
}

// Arrival is decided by the face the character is entering, not by its coming to rest: the second
// placement is still moving and ends the node.
TEST(AutoWalkVeyla, FinishesOnEnteringTheTargetFaceWhileStillMoving) {
    CharacterNodeScene s;
    AutoWalkVeyla* walk = s.Walk(s.row[2]);
    walk->BeginExecute();
    EXPECT_EQ(walk->closestNavFace, s.row[2]);
    EXPECT_EQ(s.character->walks, 1);
    // Between faces 0 and 1, with the target not yet involved, so the node has to keep running.
    s.character->loco->Place(s.row[0], s.row[1], 0.6f, true);
    EXPECT_EQ(s.Frame(walk), Status::Running);
    s.character->loco->Place(s.row[1], s.row[2], 0.6f, true);  // crossing into the target
    EXPECT_EQ(s.Frame(walk), Status::Finish);
    EXPECT_EQ(s.character->walks, 1);  // a moving character is not asked again
}

// Tries combinations of the two arrival checks against a character placed on the target face by
// hand.
TEST(AutoWalkVeyla, ArrivalRules) {
    struct Case {
        const char* name;
        bool checkIfMoving;
        bool checkWithDistance;
        bool moving;
        Vector3 offsetFromCentre;
        bool finishes;
    };
    // The first two rows differ only in checkIfMoving, the last two only in the distance from the
    // centre: 0.02 is too far and 0.005 is near enough.
    const Case cases[] = {
        {"standing on the target, moving checked", true, false, false, {}, false},
        {"standing on the target, moving not checked", false, false, false, {}, true},
        {"moving on it, off the centre, distance checked", true, true, true, {0.02f, 0, 0}, false},
        {"moving on it, within 0.01, distance checked", true, true, true, {0.005f, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterNodeScene s;
        AutoWalkVeyla* walk = s.Walk(s.row[2]);
        walk->checkIfMoving = c.checkIfMoving;
        walk->checkWithDistance = c.checkWithDistance;
        // The walk starts from face 0, so the node cannot finish before the character is placed on
        // the target below.
        walk->BeginExecute();
        s.character->loco->Place(s.row[2], s.row[2], 0.0f, c.moving);
        // Set after Place, so the transform holds the row's offset whatever the placement did to
        // it.
        s.character->transform()->SetPosition(s.row[2]->worldPosition + c.offsetFromCentre);
        Status status = Status::Running;
        // Three frames are allowed for an arrival. A row that must not finish is judged by still
        // being Running after all of them.
        for (int frame = 0; frame < 3 && status == Status::Running; ++frame) status = s.Frame(walk);
        EXPECT_EQ(status, c.finishes ? Status::Finish : Status::Running);
    }
}

// A refused walk is no failure of the node: it stays Running and keeps asking, but logs the first
// refusal only.
TEST(AutoWalkVeyla, AWalkWithNoPathLogsOnceAndIsRetriedEveryFrameWhileStandingOffTheFace) {
    CharacterNodeScene s;
    s.character->refuse = true;
    AutoWalkVeyla* walk = s.Walk(s.row[3]);
    walk->BeginExecute();
    EXPECT_EQ(s.world.log().Count(engine::LogLevel::Error, "Auto Walk failed to find a path"), 1);
    s.world.log().ExpectError("Auto Walk failed to find a path");
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(s.Frame(walk), Status::Running);
    // One request from the start and one from each of the three frames make four.
    EXPECT_EQ(s.character->walks, 4);
    EXPECT_EQ(s.world.log().Count(engine::LogLevel::Error, "Auto Walk failed to find a path"), 1);
}

// Three walks in one scene: a teleporting one, one acting as a tap, and one in replay. The first
// and last have no character set and take the default from the input.
TEST(AutoWalkVeyla, TeleportsPingsTakesTheDefaultCharacterAndTeleportsInReplay) {
    CharacterNodeScene s;
    auto* input = s.world.Spawn<NavInput>("Nav Input");
    input->defaultCharacter = engine::Ref<AICharacter>(s.character);
    auto* pings = s.world.Spawn<PingCounter>("Indicator");
    s.service->navIndicator = engine::Ref<NavIndicator>(pings);

    AutoWalkVeyla* teleport = s.Walk(s.row[3]);
    // Cleared because Walk filled it in; the node has to write the default character back into the
    // field, as checked below.
    teleport->character = {};
    teleport->teleport = true;
    teleport->BeginExecute();
    EXPECT_EQ(teleport->status, Status::Finish);
    EXPECT_EQ(teleport->character.Get(), s.character);
    EXPECT_EQ(s.character->teleportedTo, std::vector<NavFace*>{s.row[3]});

    AutoWalkVeyla* tapped = s.Walk(s.row[1]);
    // The ping belongs to the tap setting: the list afterwards holds this walk's face alone, so
    // the teleport before it added none.
    tapped->SetFakeTouchInput(true);
    tapped->BeginExecute();
    EXPECT_EQ(pings->pings, std::vector<NavFace*>{s.row[1]});
    EXPECT_EQ(s.character->loco->destination, s.row[1]);

    // The replayed walk has teleport unset, so its jump to face 2 comes from the replay form.
    GameStart::FASTFORWARD = true;
    AutoWalkVeyla* replayed = s.Walk(s.row[2]);
    replayed->character = {};
    replayed->BeginExecute();
    EXPECT_EQ(replayed->status, Status::Finish);
    EXPECT_EQ(s.character->teleportedTo.back(), s.row[2]);
}

// Two scenes separate the two failures: first a missing character with faces present, then a
// character with no faces registered.
TEST(CharacterNodes, WithoutACharacterOrAFaceTheNodesFailWithOneLine) {
    {
        CharacterNodeScene s;
        s.world.log().ExpectError("no character to walk");
        s.world.log().ExpectError("no character to teleport");
        AutoWalkVeyla* walk = s.Walk(s.row[1]);
        walk->character = {};
        walk->BeginExecute();
        EXPECT_EQ(walk->status, Status::Error);
        auto* teleport = s.Node<TeleportIndirection>();
        teleport->BeginExecute();
        EXPECT_EQ(teleport->status, Status::Error);
        // Counts errors of every kind, so neither node may add a second line to its own.
        EXPECT_EQ(s.world.log().Count(engine::LogLevel::Error), 2);
    }
    {
        CharacterNodeScene s;
        for (NavFace* face : s.row) s.service->UnRegisterNavFace(face);
        s.world.log().ExpectError("no navigation face to walk to");
        s.world.log().ExpectError("no navigation face to teleport to");
        AutoWalkVeyla* walk = s.Walk(s.row[1]);
        walk->BeginExecute();
        EXPECT_EQ(walk->status, Status::Error);
        auto* teleport = s.Node<TeleportIndirection>();
        teleport->character = engine::Ref<AICharacter>(s.character);
        teleport->BeginExecute();
        EXPECT_EQ(teleport->status, Status::Error);
        // With no face found the nodes must fail before calling the character, not teleport it to
        // null.
        EXPECT_TRUE(s.character->teleportedTo.empty());
    }
}

// Goes through a standing character, a step in progress, and the two ways to end without waiting.
TEST(StopNodes, WaitForTheStepToEndUnlessToldOrReplaying) {
    CharacterNodeScene s;
    auto* stop = s.Node<AICharacterStopNode>();
    stop->character = engine::Ref<AICharacter>(s.character);
    stop->BeginExecute();  // standing: done within the start
    EXPECT_EQ(stop->status, Status::Finish);

    // A step under way keeps the node Running until the locomotion stops.
    s.character->loco->Place(s.row[0], s.row[1], 0.4f, true);
    stop->BeginExecute();
    EXPECT_EQ(stop->status, Status::Running);
    s.world.Step(1);
    EXPECT_EQ(stop->status, Status::Running);
    // Nothing but the moving flag changes here; the frame after it lets the node notice and
    // finish.
    s.character->loco->SetMoving(false);
    s.world.Step(1);
    EXPECT_EQ(stop->status, Status::Finish);

    // Moving again, so the immediate Finish below cannot be due to a standing character.
    s.character->loco->SetMoving(true);
    stop->waitForFinish = false;
    stop->BeginExecute();
    EXPECT_EQ(stop->status, Status::Finish);
    // Waiting is restored before the replay flag is set, so the flag alone explains the last
    // result.
    stop->waitForFinish = true;
    GameStart::FASTFORWARD = true;
    stop->BeginExecute();
    EXPECT_EQ(stop->status, Status::Finish);
}

// Checks the offset search, then the two replay cases: a node that already holds a face and one
// that has to search.
TEST(TeleportIndirection, GoesToTheFaceNearestTheOffsetAndReplaysTheHeldOrAFreshFace) {
    CharacterNodeScene s;
    auto* teleport = s.Node<TeleportIndirection>();
    teleport->character = engine::Ref<AICharacter>(s.character);
    // From x = 0 the offset leads to 2.1, where face 2 is nearest.
    teleport->Direction = {2.1f, 0.0f, 0.0f};
    teleport->BeginExecute();
    EXPECT_EQ(teleport->status, Status::Finish);
    EXPECT_EQ(s.character->teleportedTo, std::vector<NavFace*>{s.row[2]});

    GameStart::FASTFORWARD = true;
    // A new search would start at x = 2 and lead to 4.1, nearest to face 3, so ending on face 2
    // proves that the held one was used.
    teleport->BeginExecute();  // the held face, not a new search from row[2]
    EXPECT_EQ(s.character->teleportedTo.back(), s.row[2]);

    // A resume replay: the node never ran in this scene, so it searches.
    auto* fresh = s.Node<TeleportIndirection>();
    fresh->character = engine::Ref<AICharacter>(s.character);
    // From face 2 at x = 2 this offset leads to x = 3, which is face 3.
    fresh->Direction = {1.0f, 0.0f, 0.0f};
    fresh->BeginExecute();
    EXPECT_EQ(fresh->status, Status::Finish);
    EXPECT_EQ(s.character->teleportedTo.back(), s.row[3]);
}

// The stop text ends in a space when no character is set, and the teleport node shows its object's
// name.
TEST(CharacterNodes, InfoTexts) {
    CharacterNodeScene s;
    auto* stop = s.Node<AICharacterStopNode>();
    EXPECT_EQ(stop->info(), "Stop ");
    stop->character = engine::Ref<AICharacter>(s.character);
    EXPECT_EQ(stop->info(), "Stop Veyla");
    EXPECT_EQ(s.Node<CharacterStopNode>()->info(), "Stop ");
    EXPECT_EQ(s.Node<AutoWalkVeyla>()->info(), "Walk To");
    EXPECT_EQ(s.Node<TeleportIndirection>("Hop")->info(), "Hop");
}

}  // namespace
