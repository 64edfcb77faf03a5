// The mother and child nodes: the hat and the follow measure in play and replay, a missing mother or
// child failing the node with one line, and the child handed to tap control as a plain walker that its
// former holders read as gone.

#include "game/logic/nodes/mother_and_child_nodes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/characters/ai_child_character.h"
#include "game/characters/ai_mother_character.h"
#include "game/flow/boot/game_start.h"
#include "game/foundation/services/register_services_types.h"
#include "game/logic/nodes/register_nodes_types.h"
#include "game/logic/sensors/child_ai_state_sensor.h"
#include "game/logic/sequencer.h"
#include "game/logic/sequencer_service.h"
#include "game/world/nav/a_star_pathfinder.h"
#include "game/world/nav/nav_input.h"
#include "testkit/game/logic_scene.h"
#include "testkit/game/walking_scene.h"

namespace {

using namespace GameLogic;
using FollowType = AIChildFollowParentBehaviourNew::FollowType;
using Status = TaskNode::Status;

/// A row of five faces with the mother at one end and the child (on the newer follow behaviour, under a
/// "Family" object) beside her, the tap input, the path finder, and a sequencer graph for the nodes.
struct FamilyScene : walktest::WalkScene {
    // Filled near the end of the constructor, after the walkers are made. The walking test picks
    // its goals from here by index, 4 for the child and 2 for the mother.
    std::vector<NavFace*> row;
    NavInput* input = nullptr;
    AIMotherCharacter* mother = nullptr;
    // Null, like childLoco, when the scene is built with withChild false, so only tests that use
    // the default argument may read either of them.
    AIChildCharacter* child = nullptr;
    SubtractedCharacterLocomotion* childLoco = nullptr;
    engine::GameObject* hat = nullptr;
    engine::GameObject* family = nullptr;
    SequencerService* sequencer = nullptr;
    Sequencer* graph = nullptr;

    // The node and service types are registered before anything is spawned, and the closing step
    // runs one frame so that the characters and services are under way before a test adds nodes to
    // the graph.
    explicit FamilyScene(bool withChild = true) {
        RegisterServicesTypes();
        RegisterNodesTypes();
        world.Spawn<SaveService>("Save Service");
        sequencer = world.Spawn<SequencerService>("Sequencer Service");
        graph = world.Spawn<Sequencer>("Main");
        world.Spawn<AStarPathfinder>("Path Finder");
        input = world.Spawn<NavInput>("Nav Input");

        SubtractedCharacterLocomotion* motherLoco = MakeWalker("Mum", {0, 0, 0});
        mother = motherLoco->gameObject()->AddComponent<AIMotherCharacter>();
        mother->baseCharLocomotion = engine::Ref<BaseCharacterLocomotion>(motherLoco);
        hat = world.Create("Hat", motherLoco->gameObject());
        mother->hatTransform = engine::Ref<engine::Transform>(hat->transform());
        family = world.Create("Family");
        if (withChild) {
            childLoco = MakeWalker("Child", {1, 0, 0});
            // The follow node is handed this parent and not the child itself, so the child has to
            // hang below it for the node's lookup to succeed.
            childLoco->transform()->SetParent(family->transform());
            child = childLoco->gameObject()->AddComponent<AIChildCharacter>();
            // The child starts outside tap control. ControlChild's walker is later expected to
            // have this flag on, which would show nothing if it had been on from the beginning.
            child->useNavInput = false;
            child->useNewAnimation = true;
            child->baseCharLocomotion = engine::Ref<BaseCharacterLocomotion>(childLoco);
        }
        row = Row(5);
        Relink();
        world.Step(1);
    }
    // The replay flag is static and outlives the scene. Clearing it here also covers a test that
    // leaves early through a failed ASSERT, which would otherwise run the next test in replay.
    ~FamilyScene() { GameStart::FASTFORWARD = false; }

    // Places the node below the graph's object, links it to the graph and lists it in the graph's
    // nodes. The id is built from the name, so "Hat Off" becomes "node-Hat Off", and two nodes
    // added under one name would share an id.
    template <class T>
    T* Add(const char* name = "Node") {
        T* node = world.Spawn<T>(name, graph->gameObject());
        node->sequencer = graph;
        node->SetId(std::string("node-") + name);
        graph->nodes.emplace_back(node);
        return node;
    }
    /// A probe after `node`, the sockets listed and the graph initialised, as the start steps do.
    logictest::ProbeNode* ProbeAfter(TaskNode* node) {
        auto* after = Add<logictest::ProbeNode>("After");
        logictest::Connect(node, after);
        // Both ends are handled after Connect, so that the lists their sockets build can already
        // include the new link.
        for (Node* each : {static_cast<Node*>(node), static_cast<Node*>(after)}) {
            std::vector<Socket*> sockets;
            each->gameObject()->GetComponents(sockets);
            for (Socket* socket : sockets) socket->SetConnectedNodes();
        }
        graph->InitNodes();
        return after;
    }
    // Asks the tap input's own list and not the walker's useNavInput flag, so a walker that has
    // the flag but has not joined the list yet counts as false.
    bool TapsCommand(const AICharacter* character) const {
        const auto& listed = input->characters();
        return std::any_of(listed.begin(), listed.end(),
                           [&](const engine::Ref<AICharacter>& each) { return each.Get() == character; });
    }
};

TEST(MotherAndChildNodes, HatAndFollowMeasureInPlayAndReplay) {
    // One body runs under both values of the flag because both nodes must end the same way in play
    // and in replay. The scene is built anew each time, so the hat and follow type left by the
    // first pass cannot satisfy the second.
    for (const bool replay : {false, true}) {
        SCOPED_TRACE(replay ? "replay" : "play");
        FamilyScene s;
        GameStart::FASTFORWARD = replay;

        auto* hatOff = s.Add<MotherEnableHatMode>("Hat Off");
        hatOff->targetCharacter = engine::Ref<AIMotherCharacter>(s.mother);
        // Switching off goes first because the hat starts out active; switching it on first would
        // change nothing that the test could see.
        hatOff->enable = false;
        hatOff->BeginExecute();
        EXPECT_EQ(hatOff->status, Status::Finish);
        EXPECT_FALSE(s.hat->activeSelf());
        auto* hatOn = s.Add<MotherEnableHatMode>("Hat On");
        // The enable field is left alone here, which also pins its default: an untouched node
        // shows the hat.
        hatOn->targetCharacter = engine::Ref<AIMotherCharacter>(s.mother);
        hatOn->BeginExecute();
        EXPECT_EQ(hatOn->status, Status::Finish);
        EXPECT_TRUE(s.hat->activeSelf());

        // The child is found below the object named; the measure reaches its follow behaviour next frame.
        auto* follow = s.Add<SwitchChildFollowMechanism>("Follow");
        follow->childCharacter = engine::Ref<engine::GameObject>(s.family);
        follow->childFollowMechanism = FollowType::VerticalCameraSpace;
        follow->BeginExecute();
        EXPECT_EQ(follow->status, Status::Finish);
        EXPECT_EQ(s.child->followType, FollowType::VerticalCameraSpace);
        s.world.Step(1);
        EXPECT_EQ(s.child->followParentBehaviourNew()->followType, FollowType::VerticalCameraSpace);
    }
}

TEST(MotherAndChildNodes, AMissingMotherOrChildFailsTheNodeWithOneLine) {
    FamilyScene s;
    auto* noMother = s.Add<MotherEnableHatMode>("No Mother");
    auto* noObject = s.Add<SwitchChildFollowMechanism>("No Object");
    auto* childless = s.Add<SwitchChildFollowMechanism>("Childless");
    // A set reference is not enough. The mother's object has no child character on or below it,
    // since the child stands under "Family", so the lookup comes back empty just as it does for
    // the unset one.
    childless->childCharacter = engine::Ref<engine::GameObject>(s.mother->gameObject());
    s.world.log().AllowError("no targetCharacter set on the node");
    s.world.log().AllowError("SwitchChildFollowMechanism task doesn't have a valid child character setup.");
    // The element type is spelled out because the braces hold pointers to two different node
    // classes, from which no common type can be deduced.
    for (TaskNode* node : std::initializer_list<TaskNode*>{noMother, noObject, childless}) {
        node->BeginExecute();
        EXPECT_EQ(node->status, Status::Error) << node->name;
    }
    // One line from the hat node and one from each of the two follow nodes make 3; a node that
    // reported twice would push the count up.
    EXPECT_EQ(s.world.log().Count(engine::LogLevel::Error, "Sequencer"), 3);
    EXPECT_EQ(
        s.world.log().Count(engine::LogLevel::Error,
                            "SwitchChildFollowMechanism task doesn't have a valid child character setup."),
        2);
    EXPECT_TRUE(s.hat->activeSelf());
}

TEST(ControlChild, FinishesThenTurnsTheChildIntoATappableWalker) {
    for (const bool replay : {false, true}) {
        SCOPED_TRACE(replay ? "replay" : "play");
        FamilyScene s;
        auto* sensor = s.world.Spawn<ChildAIStateSensor>("Child Following");
        sensor->childCharacter = engine::Ref<AIChildCharacter>(s.child);
        // A reference held by the test itself. It shows whether the old component is really gone,
        // and not merely that the mother and the sensor had their own fields cleared.
        const engine::Ref<AIChildCharacter> formerChild(s.child);
        // The scene does not assign this field, so the mother has found the child by herself
        // during the first frame. Without the check, the later "reads as gone" would also pass for
        // a reference that had been empty all along.
        ASSERT_TRUE(s.mother->childCharacter);
        ASSERT_TRUE(sensor->AreConditionsMet());

        auto* control = s.Add<ControlChild>("Control");
        logictest::ProbeNode* after = s.ProbeAfter(control);
        if (replay) {
            // The flag covers just this one call, so the frames and walks further down run as in
            // play. The node is begun directly, without the sequencer, which is why the probe's
            // count is checked in the other branch alone.
            GameStart::FASTFORWARD = true;
            control->BeginExecute();
            GameStart::FASTFORWARD = false;
        } else {
            s.sequencer->PlayFromNode(control);
            EXPECT_EQ(after->begins, 1);
        }
        EXPECT_EQ(control->status, Status::Finish);

        engine::GameObject* object = s.childLoco->gameObject();
        auto* walker = object->GetComponent<AIWalkerCharacter>();
        ASSERT_NE(walker, nullptr);
        // A lookup by the walker type would also return a child character if that class derives
        // from it. The cast rules this out and proves a plain walker.
        EXPECT_EQ(dynamic_cast<AIChildCharacter*>(walker), nullptr);
        EXPECT_EQ(object->GetComponent<AIChildCharacter>(), nullptr);
        // The walker takes over the very locomotion the child had, so it carries on from where the
        // child stands.
        EXPECT_EQ(walker->baseCharLocomotion.Get(), s.childLoco);
        EXPECT_TRUE(walker->useNavInput);
        EXPECT_FALSE(s.TapsCommand(walker));  // not before its start step

        s.world.Step(1);
        EXPECT_TRUE(s.TapsCommand(walker));
        EXPECT_FALSE(formerChild);
        EXPECT_FALSE(s.mother->childCharacter);
        EXPECT_FALSE(sensor->AreConditionsMet());

        // A walk the new walker is sent on moves the child's locomotion; the mother walks on untroubled.
        walker->NavigateTo(s.row[4]);
        EXPECT_EQ(s.childLoco->GetDestination(), s.row[4]);
        s.mother->NavigateTo(s.row[2]);
        // A generous upper bound: what counts is where the two end up, not how many frames they
        // take. Their goals differ, so neither has to wait for the other's face.
        s.world.Step(300);
        EXPECT_EQ(s.childLoco->currentFace(), s.row[4]);
        EXPECT_EQ(s.mother->baseCharLocomotion->currentFace(), s.row[2]);
    }
}

TEST(ControlChild, WithoutAChildTheNodeFailsAfterFinishingAndItsChildrenStart) {
    FamilyScene s(false);
    auto* control = s.Add<ControlChild>("Control");
    logictest::ProbeNode* after = s.ProbeAfter(control);
    s.world.log().ExpectError("no child character in the scene");
    s.sequencer->PlayFromNode(control);
    EXPECT_EQ(control->status, Status::Error);
    // The next node has begun exactly once although the status ends as Error: the finish has
    // already let the graph go on, and the failure that follows does not start it again.
    EXPECT_EQ(after->begins, 1);
    EXPECT_EQ(s.world.log().Count(engine::LogLevel::Error, "Sequencer"), 1);
}

TEST(MotherAndChildNodes, InfoTexts) {
    FamilyScene s;
    auto* hat = s.Add<MotherEnableHatMode>("Hat");
    // No target is set on this node, so the text does not depend on one being there.
    EXPECT_EQ(hat->info(), "Enable Mum Hat");
    hat->enable = false;
    EXPECT_EQ(hat->info(), "Disable Mum Hat");
    EXPECT_EQ(hat->icon(), "");
    // The follow node, like ControlChild below, answers with the name it was added under.
    EXPECT_EQ(s.Add<SwitchChildFollowMechanism>("Follow Switch")->info(), "Follow Switch");
    auto* control = s.Add<ControlChild>("Hand Over");
    EXPECT_EQ(control->info(), "Hand Over");
    EXPECT_EQ(control->icon(), "\xEF\x86\xAE");
}

}  // namespace
