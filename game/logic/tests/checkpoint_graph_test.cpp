// The checkpoint graph: trigger nodes that name a trigger (the older object reference moved over at the
// start step, before anything at the default order starts), the walk up a chain, the orientation gates,
// and a graph read from a scene file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/activation_batch.h"
#include "engine/core/object_search.h"
#include "engine/core/scene_manager.h"
#include "engine/scene/scene_file.h"
#include "game/foundation/services/final_update_service.h"
#include "game/logic/checkpoint_node.h"
#include "game/logic/checkpoint_sequencer.h"
#include "game/logic/execution_node_landscape.h"
#include "game/logic/execution_node_portrait.h"
#include "game/logic/trigger.h"
#include "game/logic/trigger_node.h"
#include "game/mechanisms/mover/mover.h"
#include "game/mechanisms/mover/register_mover_types.h"
#include "tavik-common/orientation-override/i_orientation_override_project_platform_configuration.h"
#include "tavik-common/orientation-override/orientation_override_reflection.h"
#include "testkit/game/logic_scene.h"

namespace {

using GameLogic::BaseTrigger;
using GameLogic::CheckpointNode;
using GameLogic::CheckpointSequencer;
using GameLogic::Node;
using GameLogic::Trigger;
using GameLogic::TriggerNode;
using Status = GameLogic::Node::Status;

/// Reads every trigger node's trigger in its own start step, at the default order.
class StartReader : public engine::Behaviour {
  public:
    // Filled once, in the order the search returns the nodes, with "none" for a node that holds no
    // trigger. The test compares the whole list, so both the order and the missing trigger count.
    std::vector<std::string> seen;
    // Records what other objects would see at the default start order. If the trigger nodes moved
    // their older references in an ordinary start step, a reader created before them would run
    // first and record "none" for a node that still had only its older reference.
    void Start() override {
        std::vector<TriggerNode*> nodes;
        engine::FindObjectsOfType(nodes);
        for (TriggerNode* node : nodes) seen.push_back(node->trigger ? node->trigger->Id() : "none");
    }
};

TEST(TriggerNode, TheStartStepMovesTheOlderReferenceOverBeforeAnythingAtTheDefaultOrderStarts) {
    logictest::LogicScene s;
    auto* reader = s.world.Spawn<StartReader>("Reader");  // made first: first in creation order
    auto* lever = s.world.Spawn<Trigger>("Lever");
    lever->SetId("trg-lever");
    engine::GameObject* bare = s.world.Create("Bare");
    auto* other = s.world.Spawn<Trigger>("Other");
    other->SetId("trg-other");

    // Three nodes cover the three cases: an older reference to an object with a trigger, one to an
    // object without a trigger, and a trigger set directly. The older field takes a game object,
    // so the move has to look for the trigger component on it.
    auto* migrated = s.Add<TriggerNode>("Migrated");
    migrated->targetObject = lever->gameObject();
    auto* empty = s.Add<TriggerNode>("Empty");
    empty->targetObject = bare;
    auto* direct = s.Add<TriggerNode>("Direct");
    direct->SetTrigger(other);
    // Asked before any step has run, so this answer has to come through the older reference. With
    // no trigger to be found the text falls back to the node's type name, as the next line
    // expects.
    EXPECT_EQ(migrated->info(), "Lever") << "the display answers as the migration will";
    EXPECT_EQ(empty->info(), "TriggerNode");
    EXPECT_EQ(direct->info(), "Other");

    s.world.Step();
    EXPECT_EQ(reader->seen, (std::vector<std::string>{"trg-lever", "none", "trg-other"}));
    EXPECT_EQ(migrated->trigger.Get(), lever);
    EXPECT_FALSE(migrated->targetObject);
    // An older reference that leads to no trigger is still cleared, so the node ends with neither
    // field set and does not look again.
    EXPECT_FALSE(empty->trigger);
    EXPECT_FALSE(empty->targetObject);
    EXPECT_EQ(direct->trigger.Get(), other) << "no older reference: the trigger stays";
    EXPECT_EQ(migrated->info(), "Lever");
}

TEST(TriggerNode, StartingItDoesNothingAndItNeverFinishesInEitherForm) {
    // The same graph runs in both forms because a node begins differently under fast-forward, and
    // a node that waits must not be skipped over there either.
    for (const bool fastForward : {false, true}) {
        SCOPED_TRACE(fastForward ? "fast-forward" : "normal");
        logictest::LogicScene s;
        auto* entry = s.Add<GameLogic::Bookmark>("Entry");
        auto* node = s.Add<TriggerNode>("Waits");
        // The probe counts how often it begins. It stands directly behind the waiting node, so a
        // count of 0 shows that control did not pass through.
        logictest::ProbeNode* after = s.Probe("After");
        logictest::Connect(entry, node);
        logictest::Connect(node, after);
        s.Init();
        // Set after the graph is initialised and before the play starts, so that the bookmark and
        // the nodes after it all begin in the chosen form.
        GameStart::FASTFORWARD = fastForward;
        s.service->PlayFromBookmark(entry);
        // Five frames leave room for a late finish to show up. The entry has not finished playing
        // either, since a node below it is still running.
        s.world.Step(5);
        EXPECT_EQ(node->status, Status::Running);
        EXPECT_EQ(after->begins, 0);
        EXPECT_FALSE(entry->HasFinishedPlaying());
    }
}

TEST(CheckpointSequencer, BuildSequenceListsTheChainAboveANodeTopFirstAndStopsAtARing) {
    logictest::LogicScene s;
    auto* a = s.Add<TriggerNode>("A");
    auto* b = s.Add<CheckpointNode>("B");
    auto* c = s.Add<TriggerNode>("C");
    auto* side = s.Add<TriggerNode>("Side");
    // The shape is A to B, then B to both C and Side. The branch at B shows that a walk upward
    // from one child leaves its sibling out.
    logictest::Connect(a, b);
    logictest::Connect(b, c);
    logictest::Connect(b, side);
    auto names = [](const std::vector<Node*>& nodes) {
        std::vector<std::string> out;
        for (const Node* node : nodes) out.push_back(node->name);
        return out;
    };
    // The walk goes from the given node to its parent and so on, and the result is turned top
    // first. From C it meets C, B, A and returns A, B, C, with the given node itself as the last
    // entry.
    EXPECT_EQ(names(CheckpointSequencer::BuildSequence(c)), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(names(CheckpointSequencer::BuildSequence(side)), (std::vector<std::string>{"A", "B", "Side"}));
    EXPECT_EQ(names(CheckpointSequencer::BuildSequence(a)), (std::vector<std::string>{"A"}));
    // Asking for no node gives an empty list, so callers need no check of their own before asking.
    EXPECT_TRUE(CheckpointSequencer::BuildSequence(nullptr).empty());

    logictest::Connect(c, a);  // a ring: every node has a parent
    // With the ring closed, the walk from C meets C, B, A and would come to C again. It stops at
    // the node it has already met, so each node is listed once and the walk ends.
    EXPECT_EQ(names(CheckpointSequencer::BuildSequence(c)), (std::vector<std::string>{"A", "B", "C"}));
    // From B the walk meets B, A, C and stops on returning to B, which reads C, A, B from the top.
    // In a ring the first name therefore depends on where the walk began.
    EXPECT_EQ(names(CheckpointSequencer::BuildSequence(b)), (std::vector<std::string>{"C", "A", "B"}));
}

TEST(CheckpointSequencer, APlayThroughReadsTheTriggersAboveItsTargetAndItsNearestCheckpoint) {
    logictest::LogicScene s;
    auto* graph = s.world.Spawn<CheckpointSequencer>("Checkpoints");
    auto* lever = s.world.Spawn<Trigger>("Lever");
    auto* door = s.world.Spawn<Trigger>("Door");
    auto* start = s.Add<CheckpointNode>("cp-start");
    auto* pull = s.Add<TriggerNode>("Pull");
    pull->SetTrigger(lever);
    auto* first = s.Add<CheckpointNode>("cp-first");
    // This node is left without a trigger on purpose. It sits in the middle of the chain, so the
    // cases below can show that it is left out while the nodes after it are still collected.
    auto* broken = s.Add<TriggerNode>("Broken");
    auto* open = s.Add<TriggerNode>("Open");
    open->SetTrigger(door);
    auto* second = s.Add<CheckpointNode>("cp-second");
    auto* close = s.Add<TriggerNode>("Close");
    // Close uses the same trigger as Open with the opposite action. Both must appear in the
    // result, because a replay needs each action in turn and not just one entry for each trigger.
    close->SetTrigger(door);
    close->triggerAction = BaseTrigger::TriggerAction::Off;
    Node* chain[] = {start, pull, first, broken, open, second, close};
    // Links each node to the one before it, giving a single line from cp-start down to Close with
    // no branches.
    for (std::size_t i = 1; i < std::size(chain); ++i) logictest::Connect(chain[i - 1], chain[i]);

    // Each case gives the node to run to, the trigger nodes expected from the top down, and the
    // nearest checkpoint. The target counts as part of its own path: Pull lists itself, and
    // cp-second is its own nearest checkpoint.
    const struct {
        Node* target;
        std::vector<std::string> triggerNodes;
        const char* checkpoint;
    } cases[] = {
        {start, {}, "cp-start"},  // above every trigger node: nothing to replay
        {pull, {"Pull"}, "cp-start"},
        {second, {"Pull", "Open"}, "cp-second"},
        {close, {"Pull", "Open", "Close"}, "cp-second"},
        {nullptr, {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target != nullptr ? c.target->name : "none");
        graph->runToNode = c.target;
        // The error is expected only for targets below the broken node, and has to be announced
        // before the collection that logs it. For cp-start and Pull the walk does not reach that
        // node.
        if (c.target == second || c.target == close)
            s.world.log().ExpectError("Node Broken has null trigger action! Skipping trigger");
        const CheckpointSequencer::PlayThrough p = graph->CollectPlayThrough();
        std::vector<std::string> names;
        for (const TriggerNode* node : p.triggerNodes) names.push_back(node->name);
        EXPECT_EQ(names, c.triggerNodes);
        // A null expectation is handled apart, since the other branch reads the checkpoint's name
        // and has to stop first if there is no checkpoint.
        if (c.checkpoint == nullptr) {
            EXPECT_EQ(p.checkpoint, nullptr);
        } else {
            ASSERT_NE(p.checkpoint, nullptr);
            EXPECT_EQ(p.checkpoint->name, c.checkpoint);
        }
    }
}

/// The project's orientation answer, switchable by the test.
bool g_landscape = false;
// Registered by type, so the test never holds the instance that answers. The answer is therefore
// kept in a global that the test can set from outside.
class SwitchableConf : public TavikCommon::IOrientationOverrideProjectPlatformConfiguration {
  public:
    bool IsLandscape() override { return g_landscape; }
};

TEST(OrientationGates, EachLetsItsChainGoOnOnlyInItsOrientationInBothForms) {
    const struct {
        bool landscape;
        bool fastForward;
    } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    // Both gates hang from the same entry, so every combination checks one open gate and one
    // closed gate in the same play.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.landscape ? "landscape" : "portrait") +
                     (c.fastForward ? ", fast-forward" : ""));
        logictest::LogicScene s;  // a fresh registry each time
        TavikCommon::RegisterProjectPlatformConfiguration<SwitchableConf>("Tests.SwitchableConf", "tests");
        // Set before the play starts, since the gates decide by this answer when they are reached.
        g_landscape = c.landscape;
        auto* entry = s.Add<GameLogic::Bookmark>("Entry");
        auto* landscapeGate = s.Add<GameLogic::ExecutionNodeLandscape>("Landscape Gate");
        auto* portraitGate = s.Add<GameLogic::ExecutionNodePortrait>("Portrait Gate");
        logictest::ProbeNode* afterLandscape = s.Probe("After Landscape");
        logictest::ProbeNode* afterPortrait = s.Probe("After Portrait");
        logictest::Connect(entry, landscapeGate);
        logictest::Connect(entry, portraitGate);
        logictest::Connect(landscapeGate, afterLandscape);
        logictest::Connect(portraitGate, afterPortrait);
        s.Init();
        GameStart::FASTFORWARD = c.fastForward;
        s.service->PlayFromBookmark(entry);
        s.world.Step(2);
        // A closed gate ends as Stop and not as Finish, and its probe never begins. In landscape
        // the landscape gate finishes and its probe begins once, while the portrait gate stops
        // with its probe at 0.
        EXPECT_EQ(landscapeGate->status, c.landscape ? Status::Finish : Status::Stop);
        EXPECT_EQ(portraitGate->status, c.landscape ? Status::Stop : Status::Finish);
        EXPECT_EQ(afterLandscape->begins, c.landscape ? 1 : 0);
        EXPECT_EQ(afterPortrait->begins, c.landscape ? 0 : 1);
    }
}

TEST(OrientationGates, AnswerTheOrientationToolsDescriptiveQueries) {
    logictest::LogicScene s;
    auto* landscape = s.Add<GameLogic::ExecutionNodeLandscape>("L");
    auto* portrait = s.Add<GameLogic::ExecutionNodePortrait>("P");
    EXPECT_EQ(landscape->info(), "Executes Only In Landscape");
    EXPECT_EQ(portrait->info(), "Executes Only In Portrait");
    EXPECT_EQ(landscape->GetDescription(), "ExecutionNodeLandscape");
    EXPECT_EQ(portrait->GetDescription(), "ExecutionNodePortrait");
    // The two gates are different types, so the list uses their common base to let one loop check
    // both.
    for (auto* gate : std::initializer_list<GameLogic::TaskNode*>{landscape, portrait}) {
        // The marker is a separate interface that the list's pointer type does not show, so it has
        // to be asked for at run time. A gate without it would give null here.
        auto* runtime = dynamic_cast<TavikCommon::IOrientationOverrideRuntime*>(gate);
        EXPECT_NE(runtime, nullptr) << "the tools recognise the gates by the marker";
    }
    EXPECT_EQ(landscape->GetShortName(), "RT");
    EXPECT_TRUE(portrait->IsRealTime());
    EXPECT_TRUE(portrait->UsesOverrides());
    EXPECT_EQ(landscape->GetGameObject().Get(), landscape->gameObject());
}

// The trigger node comes before its trigger's object and the checkpoint before its mover in the file.
TEST(CheckpointGraph, AGraphReadFromASceneFileMigratesNamesAndRestores) {
    logictest::LogicScene s;
    // The scene text names its component types as strings, so the mover type has to be registered
    // before the text is read.
    RegisterMoverTypes();
    s.world.Spawn<FinalUpdateService>("Final Pass");  // movers look for it
    // Node 111 is in the older form: it points at object 200 and not at trigger 201. It joins
    // checkpoint 121 through sockets 112 and 122, which share noodle 113. Both 111 and 121 refer
    // to objects that come later in the text, so references can only be resolved once everything
    // has been made. The checkpoint's object and its name field are both empty.
    constexpr const char* kScene = R"({"objects": [
      {"ref": 100, "name": "Checkpoints", "components": [
        {"type": "GameLogic.CheckpointSequencer", "ref": 101, "fields": {"_id": "seq-checkpoints",
          "nodes": [{"ref": 111}, {"ref": 121}], "runToNode": {"ref": 121}}}],
       "children": [
        {"ref": 110, "name": "Switch Node", "components": [
          {"type": "GameLogic.TriggerNode", "ref": 111, "fields": {"_id": "node-switch",
            "sequencer": {"ref": 101}, "triggerAction": "Off", "targetObject": {"ref": 200},
            "outputs": [{"ref": 112}]}},
          {"type": "GameLogic.Socket", "ref": 112, "fields": {"socketType": 1, "parent": {"ref": 111},
            "noodles": [{"ref": 113}]}},
          {"type": "GameLogic.Noodle", "ref": 113, "fields": {"outputSocket": {"ref": 112},
            "inputSocket": {"ref": 122}}}]},
        {"ref": 120, "name": "", "components": [
          {"type": "GameLogic.CheckpointNode", "ref": 121, "fields": {"_id": "cp-switch", "name": "",
            "sequencer": {"ref": 101}, "inputs": [{"ref": 122}], "useForSaveResume": false,
            "rotatorAngles": [{"mover": {"ref": 301}, "angle": 45}],
            "draggerDisplacements": [{"mover": {"ref": 301}, "displacement": 1.5}]}},
          {"type": "GameLogic.Socket", "ref": 122, "fields": {"socketType": 0, "parent": {"ref": 121},
            "noodles": [{"ref": 113}]}}]}]},
      {"ref": 200, "name": "Switch", "components": [
        {"type": "GameLogic.Trigger", "ref": 201, "fields": {"_id": "trg-switch"}}]},
      {"ref": 300, "name": "Lift", "components": [{"type": "Mover", "ref": 301}]}]})";
    {
        // The batch lives only as long as this block, so it has ended before the first step runs.
        engine::ActivationBatch batch;
        ASSERT_TRUE(
            engine::SceneFiles::BuildFromText(*engine::SceneManager::SceneForNewObjects(), kScene, "Test"));
    }
    s.world.Step();
    auto* graph = engine::FindObjectOfType<CheckpointSequencer>();
    ASSERT_NE(graph, nullptr);
    // The file sets a node to run to, yet loading and starting the graph does not begin a play by
    // itself.
    EXPECT_EQ(graph->state(), CheckpointSequencer::State::Idle);
    auto* checkpoint = dynamic_cast<CheckpointNode*>(graph->runToNode.Get());
    ASSERT_NE(checkpoint, nullptr);
    EXPECT_EQ(checkpoint->name, "Checkpoint") << "an unnamed checkpoint takes the default name";
    EXPECT_FALSE(checkpoint->useForSaveResume);
    EXPECT_EQ(checkpoint->icon(), "");
    // The file gives this node no name field, so finding it shows that the node answers to its
    // object's name.
    auto* switchNode = dynamic_cast<TriggerNode*>(graph->GetNode("Switch Node"));
    ASSERT_NE(switchNode, nullptr);
    ASSERT_TRUE(switchNode->trigger);
    EXPECT_EQ(switchNode->trigger->Id(), "trg-switch");
    EXPECT_EQ(switchNode->triggerAction, BaseTrigger::TriggerAction::Off);

    // Called directly, without a play or a further step, so the mover values and the Finish status
    // below are already in place when the call returns. Both entries name the same mover, which
    // takes an angle of 45 and a displacement of 1.5 side by side.
    checkpoint->OnExecute();
    const Mover* lift = engine::FindObjectOfType<Mover>();
    EXPECT_FLOAT_EQ(lift->motionInfo.CurrentAngle, 45.0f);
    EXPECT_FLOAT_EQ(lift->motionInfo.CurrentDisplacement, 1.5f);
    EXPECT_EQ(checkpoint->status, Status::Finish);
}

}  // namespace
